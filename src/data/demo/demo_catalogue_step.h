#pragma once

#include "data/demo/demo_rubro.h"
#include "data/models/customer.h"
#include "data/models/product.h"
#include "data/models/supplier.h"

#include <QList>

class AppExec;

// The sample's catalogue, suppliers and customers, created through their
// repositories on the load's executor and handed back with their new ids in
// the sample's order, for the history to draw from.
class DemoCatalogueStep {
public:
    DemoCatalogueStep(AppExec& exec, const DemoRubro& rubro);

    // Categories, units and brands first, then one product per row.
    QList<Product> createProducts() const;
    QList<Supplier> createSuppliers() const;
    QList<Customer> createCustomers() const;

private:
    void ensureNames() const;
    // What row `index` of the sample becomes, before it is stored.
    Product productOf(int index) const;
    QString codeOf(int index) const;
    QString locationOf(int index) const;

    AppExec& exec_;
    const DemoRubro& rubro_;
};
