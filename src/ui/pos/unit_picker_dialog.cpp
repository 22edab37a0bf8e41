/*
 * Asks in which unit a cart line is sold. Each option closes the dialog with an index, and pick()
 * turns that index back into a choice: an empty one for the base unit, or the entry of the
 * caller's list.
 */
#include "ui/pos/unit_picker_dialog.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/pos/choice_row.h"
#include "ui/shared/layout/box_layouts.h"

#include <QVBoxLayout>

namespace {
// Negative, so it can never be mistaken for a position in the list of units.
constexpr int kBaseUnit = -1;
}  // namespace

UnitPickerDialog::UnitPickerDialog(QWidget* context, const CartLine& line,
                                   const QList<ProductUnit>& units)
    : AppDialog(context, QStringLiteral("inventory_2"), QStringLiteral("En qué presentación"),
                line.product.name, new QWidget, 420) {
    setAction(QStringLiteral("Guardar"), QStringLiteral("check"), {});
    auto* column = columnLayout(body(), 8);
    const Product& product = line.product;
    const QString unitName = product.unit.toLower();
    // A line without a unit is being sold in the base one, so this row shows as selected.
    addOption(kBaseUnit, product.unit, QStringLiteral("1 ") + unitName, !line.unit, product.price);
    for (int i = 0; i < units.size(); ++i) {
        const ProductUnit& unit = units.at(i);
        // A unit with no price of its own costs the base price times its factor: at 10 each, a box
        // of 12 shows 120.
        addOption(i, unit.name,
                  exactQuantity(unit.factor) + u' ' + plural(product.unit, unit.factor).toLower(),
                  line.unit && line.unit->id == unit.id,
                  unit.price > 0 ? unit.price : product.price * unit.factor);
    }
    column->addStretch();
}

void UnitPickerDialog::addOption(int index, const QString& title, const QString& detail,
                                 bool selected, double price) {
    auto* row = new ChoiceRow(
        title, detail, Money::format(price), selected, {QStringLiteral("check_circle"), {}},
        [this, index] { closeWith(index); }, body());
    rows_.append(row);
    body()->layout()->addWidget(row);
}

std::optional<SellingPrompts::UnitChoice> UnitPickerDialog::pick(QWidget* context,
                                                                 const CartLine& line,
                                                                 const QList<ProductUnit>& units) {
    UnitPickerDialog dialog(context, line, units);
    // No value means the dialog was closed without choosing, which differs from the empty choice
    // returned for the base unit.
    const std::optional<QVariant> chosen = dialog.run();
    if (!chosen)
        return std::nullopt;
    const int index = chosen->toInt();
    if (index == kBaseUnit)
        return SellingPrompts::UnitChoice{};
    return SellingPrompts::UnitChoice{units.at(index)};
}
