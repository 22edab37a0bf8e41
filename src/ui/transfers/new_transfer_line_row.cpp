/*
 * Shows one product of a transfer and turns the text typed for it into a quantity to send. Each
 * change of the field runs takeTyped(), which reads the text with quantityOf(), stores either a
 * quantity or a refusal, redraws through showChosen() and then tells the owner. A refusal always
 * goes with a quantity of 0, so the row is then not chosen. showProduct() gives the row another
 * product without telling the owner, who has to bring its totals up to date afterwards.
 */
#include "ui/transfers/new_transfer_line_row.h"

#include "core/text_format.h"
#include "core/typed_value.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_label.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kDot = QStringLiteral("  ·  ");

AppBoxDecoration plainRow() {
    return {.fill = AppColorRole::surface, .border = std::nullopt, .radius = 12};
}

AppBoxDecoration chosenRow() {
    return tintedFill(AppColorRole::accent, 0.09, 12);
}

}  // namespace

// box_ has to exist before grid_, which is built on it. The labels and the field start without a
// parent and get one when phoneChanged() puts them into the grid.
NewTransferLineRow::NewTransferLineRow(const TransferLine& line,
                                       std::function<void()> onQuantityChanged, QWidget* parent)
    : AppResponsiveWidget(parent),
      line_(line),
      onQuantityChanged_(std::move(onQuantityChanged)),
      box_(new AppBox(this, plainRow())),
      grid_(new QGridLayout(box_)),
      name_(new AppLabel(QString(), {14, 700})),
      facts_(new AppLabel(QString(), {12, 400, AppColorRole::muted})),
      stock_(new AppLabel(QString(), {12.5, 500, AppColorRole::muted})),
      quantity_(new QLineEdit),
      refusalLabel_(new AppLabel(QString(), {12, 500, AppColorRole::danger})) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box_);
    grid_->setContentsMargins(12, 8, 12, 8);
    grid_->setVerticalSpacing(6);
    name_->setMaxLines(1);
    facts_->setMaxLines(1);
    // A long unit ("Caja de 24") takes a second line rather than being cut.
    stock_->setKeepsEveryLine(true);
    refusalLabel_->setObjectName(QStringLiteral("quantityRefusal"));
    refusalLabel_->setKeepsEveryLine(true);
    refusalLabel_->hide();
    quantity_->setObjectName(QStringLiteral("quantity"));
    quantity_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    quantity_->setAlignment(Qt::AlignRight);
    // The kit's field without the caption over it: the hint names it, and
    // each of 300 rows makes two labels fewer.
    quantity_->setProperty("appInput", true);
    quantity_->setMinimumHeight(42);
    quantity_->setPlaceholderText(QStringLiteral("Mandar"));
    quantity_->setAccessibleName(QStringLiteral("Mandar"));
    quantity_->setFixedWidth(kFieldWidth);
    remove_ =
        new AppRowAction(QStringLiteral("close"), QStringLiteral("Quitar"), AppColorRole::danger,
                         [this] { guarded(this, [this] { clear(); }); });
    // Rows without a choice keep the button's room, so the fields line up.
    QSizePolicy keepRoom = remove_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    remove_->setSizePolicy(keepRoom);
    // Text set by code emits this signal just as typing does. clear() relies on that, and
    // showProduct() has to block it.
    connect(quantity_, &QLineEdit::textChanged, this,
            [this] { guarded(this, [this] { takeTyped(); }); });
    showLine();
    showChosen();
    // The first placing of the parts, in the wide arrangement. It comes last because it also
    // places remove_, which is made in this body and not in the initializer list.
    phoneChanged(false);
}

std::variant<double, QString> NewTransferLineRow::quantityOf(const QString& typed, double stock,
                                                             const QString& unit) {
    QString decimal = typed;
    decimal.replace(u',', u'.');
    const std::variant<double, QString> reading = TypedValue::read(decimal, kRule);
    // A refusal by the rule passes through unchanged, and only a number is held against the stock.
    // With 5 in stock "2,5" gives 2.5, "5" is still accepted and "6" is refused.
    if (const double* qty = std::get_if<double>(&reading); qty && *qty > stock)
        return QStringLiteral("Sólo hay ") + formatQuantity(stock) + u' ' + unit +
               QStringLiteral(" para mandar.");
    return reading;
}

void NewTransferLineRow::showProduct(const TransferLine& fresh, double carried,
                                     const QString& typed) {
    line_ = fresh;
    // The stock may have dropped since the quantity was chosen: 8 carried over with 5 left becomes
    // 5. The inner max keeps the upper bound from falling below 0, where std::clamp would be
    // undefined; a stock of -2 gives 0.
    line_.qty = std::clamp(carried, 0.0, std::max(fresh.stock, 0.0));
    refusal_.reset();
    showLine();
    // Read against the fresh stock, so text that now exceeds it is not kept. "2,50" stays as typed
    // for a carried 2.5, but with only 2 left the field shows 2 instead.
    const std::variant<double, QString> typedQty = quantityOf(typed, line_.stock, line_.unit);
    const bool typedSaysIt = line_.qty > 0 && std::holds_alternative<double>(typedQty) &&
                             std::get<double>(typedQty) == line_.qty;
    {
        // Without this, setText() would run takeTyped() and call the owner while it is still
        // filling its other rows. The block ends with the braces, so typing is heard again at
        // once.
        const QSignalBlocker quiet(quantity_);
        quantity_->setText(typedSaysIt     ? typed
                           : line_.qty > 0 ? formatQuantity(line_.qty)
                                           : QString());
    }
    // Has to follow the new quantity and the cleared refusal, because it draws from both.
    showChosen();
    setVisible(true);
}

void NewTransferLineRow::showLine() {
    // A search often lists the same products again: what did not change is
    // not measured and cut anew.
    const auto put = [](AppLabel* label, const QString& text) {
        if (label->fullText() != text)
            label->setText(text);
    };
    put(name_, line_.name);
    put(facts_, line_.code + kDot + line_.category);
    put(stock_, QStringLiteral("Hay ") + formatQuantity(line_.stock) + u' ' + line_.unit);
}

void NewTransferLineRow::takeTyped() {
    const std::variant<double, QString> typed =
        quantityOf(quantity_->text(), line_.stock, line_.unit);
    // A refused text chooses nothing: the screen never sends other than it shows.
    line_.qty = std::holds_alternative<double>(typed) ? std::get<double>(typed) : 0;
    refusal_ = std::holds_alternative<QString>(typed) ? std::optional(std::get<QString>(typed))
                                                      : std::nullopt;
    showChosen();
    // Called last, so that the owner finds the new quantity and refusal already in place.
    if (onQuantityChanged_)
        onQuantityChanged_();
}

// Empties only the field. The change then runs takeTyped(), which sets the quantity to 0, drops
// any refusal and tells the owner.
void NewTransferLineRow::clear() {
    quantity_->clear();
}

void NewTransferLineRow::showChosen() {
    box_->setDecoration(isChosen() ? chosenRow() : plainRow());
    // A refused text leaves the quantity at 0, yet the button still has to be there to clear it.
    remove_->setVisible(isChosen() || refusal_);
    refusalLabel_->setText(refusal_.value_or(QString()));
    refusalLabel_->setVisible(refusal_.has_value());
}

// Moves the same widgets between two arrangements. They are taken out of the grid first so that
// none keeps its old cell; removeWidget() does not delete them, and on the first call there is
// nothing to remove.
void NewTransferLineRow::phoneChanged(bool phone) {
    for (QWidget* part : {static_cast<QWidget*>(name_), static_cast<QWidget*>(facts_),
                          static_cast<QWidget*>(stock_), static_cast<QWidget*>(quantity_),
                          static_cast<QWidget*>(remove_), static_cast<QWidget*>(refusalLabel_)})
        grid_->removeWidget(part);
    if (phone) {
        // Name and code over the whole width; under them the stock takes
        // what the field and the button leave.
        grid_->setHorizontalSpacing(8);
        // Undoes both limits that setFixedWidth() sets in the wide arrangement, so the stock text
        // can use the free width.
        stock_->setMinimumWidth(0);
        stock_->setMaximumWidth(QWIDGETSIZE_MAX);
        stock_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid_->addWidget(name_, 0, 0, 1, 3);
        grid_->addWidget(facts_, 1, 0, 1, 3);
        grid_->addWidget(stock_, 2, 0);
        grid_->addWidget(quantity_, 2, 1);
        grid_->addWidget(remove_, 2, 2);
        grid_->addWidget(refusalLabel_, 3, 0, 1, 3);
        grid_->setColumnStretch(0, 1);
        return;
    }
    grid_->setHorizontalSpacing(12);
    stock_->setFixedWidth(kStockWidth);
    stock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid_->addWidget(name_, 0, 0, Qt::AlignBottom);
    grid_->addWidget(facts_, 1, 0, Qt::AlignTop);
    grid_->addWidget(stock_, 0, 1, 2, 1);
    grid_->addWidget(quantity_, 0, 2, 2, 1);
    grid_->addWidget(remove_, 0, 3, 2, 1);
    // Spans all four columns and is aligned to the right, which leaves a long sentence more room
    // than the field's own column.
    grid_->addWidget(refusalLabel_, 2, 0, 1, 4, Qt::AlignRight);
    grid_->setColumnStretch(0, 1);
}
