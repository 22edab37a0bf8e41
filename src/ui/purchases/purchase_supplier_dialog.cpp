#include "ui/purchases/purchase_supplier_dialog.h"

#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_fields_row.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 460;

}  // namespace

PurchaseSupplierDialog::PurchaseSupplierDialog(QWidget* context)
    : AppDialog(context, QStringLiteral("local_shipping"), QStringLiteral("Nuevo proveedor"),
                QStringLiteral("Queda registrado y ligado a esta compra."), new QWidget, kWidth),
      name_(new QLineEdit),
      phone_(new QLineEdit),
      rtn_(new QLineEdit) {
    name_->setObjectName(QStringLiteral("supplierName"));
    phone_->setObjectName(QStringLiteral("supplierPhone"));
    rtn_->setObjectName(QStringLiteral("supplierRtn"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(appInput(name_, QStringLiteral("Nombre *"),
                               {.hint = QStringLiteral("Ej. Distribuidora X")}));
    layout->addWidget(new AppFieldsRow(
        {appInput(phone_, QStringLiteral("Teléfono"), {.hint = QStringLiteral("9999-9999")}),
         appInput(rtn_, QStringLiteral("RTN"))}));
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"),
              [this] { closeWith(QVariant::fromValue(true)); });
    QTimer::singleShot(0, name_, [this] { name_->setFocus(); });
}

Supplier PurchaseSupplierDialog::typed() const {
    Supplier supplier;
    supplier.name = name_->text().trimmed();
    supplier.phone = phone_->text().trimmed();
    supplier.rtn = rtn_->text().trimmed();
    return supplier;
}

std::optional<Supplier> PurchaseSupplierDialog::ask(QWidget* context) {
    PurchaseSupplierDialog dialog(context);
    if (!dialog.run())
        return std::nullopt;
    Supplier supplier = dialog.typed();
    if (supplier.name.isEmpty())
        return std::nullopt;
    return supplier;
}
