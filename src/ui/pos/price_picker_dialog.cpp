/*
 * Offers a product's prices so that one can be chosen for a cart line. The constructor adds one
 * radio-style row per option and hides the action button, so a single tap both chooses and closes
 * with that price. pick() builds the dialog for one question and returns its answer, or none.
 */
#include "ui/pos/price_picker_dialog.h"

#include "core/money.h"
#include "ui/pos/choice_row.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/layout/box_layouts.h"

#include <QVBoxLayout>

#include <cmath>

PricePickerDialog::PricePickerDialog(QWidget* context, const CartLine& line,
                                     const QList<PriceOption>& options)
    : AppDialog(context, QStringLiteral("sell"), QStringLiteral("Elegir precio"),
                line.displayName(), new QWidget, 440) {
    setShowAction(false);
    auto* column = columnLayout(body(), 8);
    const ChoiceRow::Look radio{QStringLiteral("radio_button_checked"),
                                QStringLiteral("radio_button_unchecked")};
    for (const PriceOption& option : options) {
        const double price = option.price;
        // Prices are doubles, so the current one is matched within 0.001 instead of with ==: a
        // line at 25 checks an option of 25.0004 but not one of 25.01.
        auto* row = new ChoiceRow(
            option.label, {}, Money::format(price), std::abs(price - line.price) < 0.001, radio,
            [this, price] { closeWith(price); }, body());
        rows_.append(row);
        column->addWidget(row);
    }
    column->addStretch();
}

std::optional<double> PricePickerDialog::pick(QWidget* context, const CartLine& line,
                                              const QList<PriceOption>& options) {
    PricePickerDialog dialog(context, line, options);
    return answerOf<double>(dialog);
}
