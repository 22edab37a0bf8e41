#pragma once

#include "data/models/business.h"
#include "invoice/invoice_data.h"
#include "invoice/invoice_layout.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppChip;
class AppLabelledSlider;
class AppPrimaryButton;
class AppSegmented;
class AppSwitchRow;
class DesignerBlockList;
class InvoicePreview;
class QAbstractButton;
class QBoxLayout;
class QPlainTextEdit;

// Where an administrator arranges the page-sized invoice: blocks and their
// order, table columns, sizes, colour, styling and footer note, beside the
// first page of a sample invoice as its PDF prints it. Only "Guardar diseño"
// stores.
class InvoiceDesignerPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideBySideFrom = 1051;
    static constexpr int kPanelWidth = 420;

    // `onBack` closes the page ("Volver").
    explicit InvoiceDesignerPage(std::function<void()> onBack, QWidget* parent = nullptr);

    const InvoiceLayout& layout() const { return layout_; }
    bool halfLetter() const { return halfLetter_; }
    bool saving() const { return saving_; }
    InvoiceData sample() const;

    void save();
    void showPdf();
    void reset();
    void setHalfLetter(bool halfLetter);

private:
    QWidget* sheetColumn();
    QWidget* panel();
    QWidget* blocksCard();
    QWidget* columnsCard();
    QWidget* lookCard();
    QWidget* noteCard();
    QAbstractButton* colorDot(const QColor& color);
    void toggleBlock(InvoiceBlock block, bool on);
    void toggleColumn(InvoiceColumn column);
    // Brings every control and the preview in line with the working layout.
    void refresh();

    std::function<void()> onBack_;
    InvoiceLayout layout_;
    std::optional<Business> business_;
    bool halfLetter_ = true;
    bool saving_ = false;

    QBoxLayout* bottom_ = nullptr;
    InvoicePreview* preview_ = nullptr;
    AppSegmented* paper_ = nullptr;
    DesignerBlockList* blocks_ = nullptr;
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
    AppPrimaryButton* saveButton_ = nullptr;
};
