/*
 * Asks for the name, cost and price of a part bought for one job and returns them as a RepairPart.
 * The fields start without values from any repair, and answer() builds a new part from their
 * current text at each call. Saving it is left to the caller.
 */
#include "ui/repairs/repair_loose_part_dialog.h"

#include "core/typed_number.h"
#include "ui/shared/inputs/app_input.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;

}  // namespace

RepairLoosePartDialog::RepairLoosePartDialog(QWidget* context)
    : FieldsDialog(context, QStringLiteral("add_shopping_cart"),
                   QStringLiteral("Repuesto que no está en el catálogo"),
                   QStringLiteral("Se compró suelto para este trabajo. No toca el inventario."),
                   kWidth) {
    QVBoxLayout* layout = column();
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("partName"));
    layout->addWidget(appInput(name_, QStringLiteral("Qué es"),
                               {.hint = QStringLiteral("Ej. Pantalla de repuesto")}));
    amounts_ = new AmountPair({QStringLiteral("partCost"), QStringLiteral("Lo que costó")},
                              {QStringLiteral("partPrice"), QStringLiteral("Lo que se cobra")});
    layout->addWidget(amounts_);
    setAnswerAction(QStringLiteral("Agregar repuesto"), QStringLiteral("save"));
    focusOnShow(name_);
}

RepairPart RepairLoosePartDialog::answer() const {
    // Only the four members below are filled in; the others keep the defaults of RepairPart.
    RepairPart part;
    part.name = name_->text().trimmed();
    // The form has no quantity field, so the cost and price typed are those of a single unit.
    part.qty = 1;
    part.cost = readTypedNumber(costField()->text());
    part.price = readTypedNumber(priceField()->text());
    return part;
}
