/*
 * Lets the user type how much of each sale line comes back, and turns that into a ReturnRequest.
 * ask builds a ReturnDraft from the sale and shows the dialog over it. Each edit of a quantity
 * field goes into the draft by line index, and refresh then redraws the total and the action
 * button from the draft, which alone holds the quantities. If nothing is left to return, the
 * dialog shows just a message and its input widgets are never created.
 */
#include "ui/ventas/return_dialog.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kIcon = QStringLiteral("assignment_return");
constexpr int kQuantityWidth = 84;

// For a draft with lines this is an empty host, which the constructor fills through body().
QWidget* bodyFor(const ReturnDraft& draft) {
    if (draft.isEmpty())
        return new AppEmptyState(QStringLiteral("check_circle_outline"),
                                 QStringLiteral("Ya se devolvió todo"),
                                 QStringLiteral("De esta venta no queda nada por devolver."));
    return new QWidget;
}

}  // namespace

// The draft is built before delegating because the title, the body and the width passed to
// AppDialog depend on it, and the member draft_ is not yet initialised while the base class is
// being constructed.
ReturnDialog::ReturnDialog(QWidget* context, const Sale& sale, const QList<SaleItem>& items,
                           const QMap<QString, double>& returnedByCode)
    : ReturnDialog(context, sale, ReturnDraft(sale, items, returnedByCode)) {}

ReturnDialog::ReturnDialog(QWidget* context, const Sale& sale, const ReturnDraft& draft)
    : AppDialog(context, kIcon,
                draft.isEmpty() ? QStringLiteral("Devolver") : QStringLiteral("Devolver productos"),
                sale.printedNumber(), bodyFor(draft), draft.isEmpty() ? 440 : 560),
      draft_(draft) {
    // Returning here leaves fields_ empty and method_, reason_ and total_ null, so refresh() and
    // request() may only be called when the draft has lines.
    if (draft_.isEmpty()) {
        setShowAction(false);
        setCloseLabel(QStringLiteral("Cerrar"));
        return;
    }
    setSubtitle(sale.printedNumber() + QStringLiteral("  ·  escribí cuánto devuelve de cada uno"));
    setAccent(AppColorRole::danger);
    setCloseLabel(QStringLiteral("Cancelar"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Tiles are made in draft order, so fields_ at index i belongs to line i of the draft.
    for (qsizetype i = 0; i < draft_.lines().size(); ++i)
        column->addWidget(lineTile(i));
    column->addWidget(
        refundRow(ScreenSizeContext::isPhone(ScreenSizeContext::windowWidthOf(context))));
    column->addWidget(totalBand());
    // Comes after totalBand() because it writes to total_. With nothing typed yet, it sets the
    // prompt to enter quantities.
    refresh();
}

QWidget* ReturnDialog::lineTile(qsizetype line) {
    const ReturnableLine& entry = draft_.lines().at(line);
    auto* tile = new AppBox(nullptr, {AppColorRole::surface, AppInk(AppColorRole::line), 12});
    auto* row = rowLayout(tile, 10, QMargins(12, 10, 12, 10));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new AppLabel(entry.item.name, {14, 700}, tile);
    name->setMaxLines(1);
    // Ignored lets the label be narrower than its text, so a long product name cannot widen the
    // dialog.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    // The spaces inside the amount become no-break ones, so it stays whole when the label wraps
    // onto its second line.
    auto* limit = new AppLabel(QStringLiteral("Puede devolver hasta ") +
                                   formatQuantity(entry.remaining) + QStringLiteral("  ·  ") +
                                   Money::format(entry.unitRefund).replace(u' ', QChar::Nbsp) +
                                   QStringLiteral(" c/u"),
                               {12.5, 400, AppColorRole::muted}, tile);
    limit->setMaxLines(2);
    limit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(limit);
    row->addLayout(texts, 1);
    auto* field = new QLineEdit(tile);
    field->setPlaceholderText(QStringLiteral("0"));
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(kQuantityWidth);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    // The field's text is not corrected: with 2 left, typing 9 still shows 9, but the draft counts
    // 2. The index stays valid because the draft's lines are fixed once it is built.
    connect(field, &QLineEdit::textChanged, this, [this, line](const QString& text) {
        draft_.setTyped(line, text);
        refresh();
    });
    fields_ << field;
    row->addWidget(field);
    // Writes the limit into the field as text, so it takes the same textChanged path as typing.
    // The amount is copied because `entry` is only a local reference.
    row->addWidget(new AppRowAction(
        QStringLiteral("done_all"), QStringLiteral("Devolver todo"), AppColorRole::accent,
        [field, remaining = entry.remaining] { field->setText(formatQuantity(remaining)); }, tile));
    return tile;
}

QWidget* ReturnDialog::refundRow(bool stacked) {
    auto* area = new QWidget;
    auto* row = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, area);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(12);
    auto* methodColumn = new QVBoxLayout;
    methodColumn->setSpacing(4);
    method_ = new QComboBox;
    // Filling an empty combo box selects its first item, so "Efectivo" is the starting choice.
    method_->addItems(kRefundMethods);
    methodColumn->addWidget(appComboInput(method_, QStringLiteral("Reembolsar con")));
    auto* why = wrappedLabel(QStringLiteral("De dónde sale el dinero que se le devuelve"),
                             {12, 400, AppColorRole::muted});
    methodColumn->addWidget(why);
    methodColumn->addStretch();
    row->addLayout(methodColumn, 1);
    reason_ = new QLineEdit;
    row->addWidget(appInput(reason_, QStringLiteral("Motivo"),
                            {{}, QStringLiteral("Ej. venía dañado, talla equivocada")}),
                   1, Qt::AlignTop);
    return area;
}

QWidget* ReturnDialog::totalBand() {
    auto* band = new AppBox(nullptr, {AppColorRole::danger, std::nullopt, 12, 0.08});
    auto* row = rowLayout(band, 10, QMargins(14, 12, 14, 12));
    row->addWidget(new AppIconLabel(kIcon, AppColorRole::danger, 22, band));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new AppLabel(QStringLiteral("Total a devolver"), {14, 700}, band));
    auto* note = wrappedLabel(QStringLiteral("El stock vuelve al inventario al confirmar."),
                              {12, 400, AppColorRole::muted}, band);
    texts->addWidget(note);
    row->addLayout(texts, 1);
    total_ = new AppLabel({}, {22, 800, AppColorRole::danger}, band);
    row->addWidget(total_);
    return band;
}

// The action depends on the money total, not on the quantities. Above 0 it carries the amount and
// closes the dialog with true; at 0 it has no callback, so it cannot confirm.
void ReturnDialog::refresh() {
    const double total = draft_.total();
    total_->setText(Money::format(total));
    if (total > 0)
        setAction(QStringLiteral("Devolver ") + Money::format(total), kIcon,
                  [this] { closeWith(true); });
    else
        setAction(QStringLiteral("Poné las cantidades"), kIcon, {});
}

// Needs a dialog whose draft has lines, as it reads reason_ and method_ directly. With no method
// selected, it falls back to the first one.
ReturnRequest ReturnDialog::request() const {
    return {draft_.items(), reason_->text().trimmed(),
            method_->currentIndex() < 0 ? kRefundMethods.first() : method_->currentText()};
}

std::optional<ReturnRequest> ReturnDialog::ask(QWidget* context, const Sale& sale,
                                               const QList<SaleItem>& items,
                                               const QMap<QString, double>& returnedByCode) {
    ReturnDialog dialog(context, sale, items, returnedByCode);
    // The second test keeps request() from running on the message-only dialog, where its widgets
    // are null.
    if (!dialog.run() || dialog.draft().isEmpty())
        return std::nullopt;
    return dialog.request();
}
