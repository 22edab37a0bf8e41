/*
 * Asks for the name, phone and RTN of a new supplier and hands them back as a Supplier, without
 * storing anything. The constructor lays the fields out in the column of FieldsDialog, answer()
 * reads them, and ask() runs the dialog and filters out an answer without a name.
 */
#include "ui/purchases/purchase_supplier_dialog.h"

#include "ui/shared/dialogs/ask_fields.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_fields_row.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 460;
// Its fields stand a little closer than in the other dialogs.
constexpr int kFieldGap = 12;

}  // namespace

PurchaseSupplierDialog::PurchaseSupplierDialog(QWidget* context)
    : FieldsDialog(context, QStringLiteral("local_shipping"), QStringLiteral("Nuevo proveedor"),
                   QStringLiteral("Queda registrado y ligado a esta compra."), kWidth),
      name_(new QLineEdit),
      phone_(new QLineEdit),
      rtn_(new QLineEdit) {
    name_->setObjectName(QStringLiteral("supplierName"));
    phone_->setObjectName(QStringLiteral("supplierPhone"));
    rtn_->setObjectName(QStringLiteral("supplierRtn"));
    QVBoxLayout* layout = column();
    layout->setSpacing(kFieldGap);
    layout->addWidget(appInput(name_, QStringLiteral("Nombre *"),
                               {.hint = QStringLiteral("Ej. Distribuidora X")}));
    layout->addWidget(new AppFieldsRow(
        {appInput(phone_, QStringLiteral("Teléfono"), {.hint = QStringLiteral("9999-9999")}),
         appInput(rtn_, QStringLiteral("RTN"))}));
    setAnswerAction(QStringLiteral("Guardar"), QStringLiteral("save"));
    focusOnShow(name_);
}

// Sets just the three typed members; the id is not touched, so the caller gets it from storing the
// supplier.
Supplier PurchaseSupplierDialog::answer() const {
    Supplier supplier;
    supplier.name = name_->text().trimmed();
    supplier.phone = phone_->text().trimmed();
    supplier.rtn = rtn_->text().trimmed();
    return supplier;
}

std::optional<Supplier> PurchaseSupplierDialog::ask(QWidget* context) {
    // The name is the one member tested. Because answer() trims it, a name of three spaces becomes
    // empty and gives no supplier, while a blank phone or RTN is accepted.
    return unlessBlank(askFields<PurchaseSupplierDialog>(context), &Supplier::name);
}
