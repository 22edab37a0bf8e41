#pragma once

#include "data/models/business.h"
#include "invoice/invoice_data.h"
#include "invoice/invoice_layout.h"
#include "ui/invoice_designer/designer_page.h"

#include <functional>
#include <optional>

class AppChip;
class AppLabelledSlider;
class AppSegmented;
class AppSwitchRow;
class InvoicePreview;
class QAbstractButton;
class QPlainTextEdit;

// Where an administrator arranges the page-sized invoice: blocks and their
// order, table columns, sizes, colour, styling and footer note, beside the
// first page of a sample invoice as its PDF prints it. Only "Guardar diseño"
// stores.
class InvoiceDesignerPage : public DesignerPage {
    Q_OBJECT
public:
    static constexpr int kSideBySideFrom = 1051;
    static constexpr int kPanelWidth = 420;

    // `onBack` closes the page ("Volver").
    explicit InvoiceDesignerPage(std::function<void()> onBack, QWidget* parent = nullptr);

    const InvoiceLayout& layout() const { return layout_; }
    bool halfLetter() const { return halfLetter_; }
    InvoiceData sample() const;

    void save() override;
    void showPdf();
    void setHalfLetter(bool halfLetter);

private:
    QWidget* sheetColumn();
    QWidget* columnsCard();
    QWidget* lookCard();
    QWidget* noteCard();
    QAbstractButton* colorDot(const QColor& color);
    void moveBlock(int from, int to) override;
    void toggleBlock(int id, bool on) override;
    void toggleColumn(InvoiceColumn column);
    void restoreStandard() override;
    // Brings every control and the preview in line with the working layout.
    void refresh() override;

    InvoiceLayout layout_;
    std::optional<Business> business_;
    bool halfLetter_ = true;

    InvoicePreview* preview_ = nullptr;
    AppSegmented* paper_ = nullptr;
    QList<QPair<InvoiceColumn, AppChip*>> chips_;
    AppLabelledSlider* textScale_ = nullptr;
    AppLabelledSlider* margin_ = nullptr;
    AppLabelledSlider* logoHeight_ = nullptr;
    QList<QPair<QColor, QAbstractButton*>> dots_;
    AppSwitchRow* tinted_ = nullptr;
    AppSwitchRow* zebra_ = nullptr;
    AppSwitchRow* signature_ = nullptr;
    AppSwitchRow* logo_ = nullptr;
    QWidget* logoSize_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
};
