#include "ui/repairs/repair_loose_part_dialog.h"

#include "core/typed_number.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_fields_row.h"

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
    cost_ = new QLineEdit;
    cost_->setObjectName(QStringLiteral("partCost"));
    price_ = new QLineEdit;
    price_->setObjectName(QStringLiteral("partPrice"));
    layout->addWidget(new AppFieldsRow(
        {appMoneyInput(cost_, QStringLiteral("Lo que costó"), {.prefix = QStringLiteral("L ")}),
         appMoneyInput(price_, QStringLiteral("Lo que se cobra"),
                       {.prefix = QStringLiteral("L ")})}));
    setAnswerAction(QStringLiteral("Agregar repuesto"), QStringLiteral("save"));
    focusOnShow(name_);
}

RepairPart RepairLoosePartDialog::part() const {
    RepairPart part;
    part.name = name_->text().trimmed();
    part.qty = 1;
    part.cost = readTypedNumber(cost_->text());
    part.price = readTypedNumber(price_->text());
    return part;
}

std::optional<RepairPart> RepairLoosePartDialog::ask(QWidget* context) {
    RepairLoosePartDialog dialog(context);
    if (!dialog.run())
        return std::nullopt;
    RepairPart given = dialog.part();
    if (given.name.isEmpty())
        return std::nullopt;
    return given;
}
