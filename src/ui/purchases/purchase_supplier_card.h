#pragma once

#include "data/models/supplier.h"
#include "ui/shared/layout/app_box.h"

#include <QList>

#include <optional>

class AppComboBox;
class QPushButton;

// "Datos de la compra": whom the goods come from, chosen from the suppliers
// or made on the spot.
class PurchaseSupplierCard : public AppBox {
    Q_OBJECT
public:
    explicit PurchaseSupplierCard(QWidget* parent = nullptr);

    // Lists `suppliers` after "Sin proveedor" and shows `chosen` (none:
    // "Sin proveedor", also when it is no longer listed).
    void setSuppliers(const QList<Supplier>& suppliers, std::optional<qint64> chosen);
    void choose(std::optional<qint64> supplierId);

    AppComboBox* supplierBox() const { return box_; }
    QPushButton* newSupplierButton() const { return newSupplier_; }

Q_SIGNALS:
    void supplierChosen(std::optional<qint64> supplierId);
    void newSupplierRequested();

private:
    void paintNoneGrey();

    AppComboBox* box_;
    QPushButton* newSupplier_;
};
