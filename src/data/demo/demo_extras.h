#pragma once

#include "data/demo/demo_rubro.h"
#include "data/models/combo_component.h"
#include "data/models/customer.h"
#include "data/models/product.h"

#include <QDateTime>
#include <QList>
#include <QString>

class AppExec;

// The finishing touches of a demo load: product pictures, the restaurant's
// recipes turned into combos, its tables with two open orders, four repairs
// in four states and the sample's promotions.
class DemoExtras {
public:
    DemoExtras(AppExec& exec, const DemoRubro& rubro, const QDateTime& moment);

    // `products` as created, in the sample's row order.
    void applyTiles(const QList<Product>& products, const QString& imagesFolder);
    void applyRecipes(const QList<Product>& products);
    void seedTables(const QList<Product>& products);
    void seedRepairs(const QList<Customer>& customers);
    // Stores the promotions; the caller reloads the promotion cache on the
    // UI thread once the load is over.
    void seedPromotions();

private:
    void makeCombo(qint64 dishId, const QList<ComboComponent>& components);
    void seedHeldOrders(const QList<Product>& products);
    void seatOrders(qint64 sent, qint64 waiting);
    void advanceRepair(qint64 id, int position, bool vehicles);

    AppExec& exec_;
    const DemoRubro& rubro_;
    QDateTime moment_;
};
