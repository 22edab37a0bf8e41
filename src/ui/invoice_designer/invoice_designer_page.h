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
class AppReorderableList;
class AppSegmented;
class AppSwitchRow;
class InvoicePreview;
class QAbstractButton;
class QBoxLayout;
class QPlainTextEdit;

// Where an administrator arranges the page-sized invoice: blocks and their
// order, table columns, sizes, colour, styling and footer note, beside an
// approximate preview of a sample invoice. Only "Guardar diseño" stores.
class InvoiceDesignerPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideBySideFrom = 1051;
    static constexpr int kPanelWidth = 420;

    // `onBack` closes the page ("Volver").
    explicit InvoiceDesignerPage(std::function<void()> onBack, QWidget* parent = nullptr);

    const InvoiceLayout& layout() const { return _l; }
    bool halfLetter() const { return halfLetter_; }
    bool saving() const { return saving_; }
    InvoiceData _sample() const;

    void _save();
    void _verPdf();
    void _reset();
    void setHalfLetter(bool halfLetter);

private:
    void _loadBusiness();
    QWidget* _hoja();
    QWidget* _panel();
    QWidget* blocksCard();
    QWidget* columnsCard();
    QWidget* lookCard();
    QWidget* noteCard();
    QWidget* _card(QWidget* content, const QString& subtitle, const QString& icon,
                   const QString& title);
    QAbstractButton* _colorDot(const QColor& color);
    void moveBlock(int from, int gap);
    void toggleColumn(InvoiceColumn column);
    void rebuildBlocks();
    // Brings every control and the preview in line with the working layout.
    void refresh();

    std::function<void()> onBack_;
    InvoiceLayout _l;
    std::optional<Business> business_;
    bool halfLetter_ = true;
    bool saving_ = false;

    QBoxLayout* bottom_ = nullptr;
    InvoicePreview* preview_ = nullptr;
    AppSegmented* paper_ = nullptr;
    AppReorderableList* blocks_ = nullptr;
    // What the block rows show, so they are rebuilt only when it changes.
    QList<InvoiceBlock> builtOrder_;
    QList<InvoiceBlock> builtVisible_;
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
