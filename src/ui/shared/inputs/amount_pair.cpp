/*
 * Turns two descriptions into lempira inputs, lays them out through the base row and keeps their
 * line edits for callers.
 */
#include "ui/shared/inputs/amount_pair.h"

#include "ui/shared/inputs/lempira_input.h"

#include <QLineEdit>

namespace {

AppInput* amountInput(const AmountPair::Amount& amount) {
    auto* field = new QLineEdit(amount.text);
    field->setObjectName(amount.name);
    return lempiraInput(field, amount.label, amount.helper);
}

}  // namespace

AmountPair::AmountPair(const Amount& first, const Amount& second, QWidget* parent)
    : AmountPair(amountInput(first), amountInput(second), parent) {}

// Both inputs must exist before the base row is built, so the public constructor makes them and
// delegates here.
AmountPair::AmountPair(AppInput* first, AppInput* second, QWidget* parent)
    : AppFieldsRow({first, second}, parent), first_(first->field()), second_(second->field()) {}
