#pragma once

#include "data/demo/demo_product.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// One of the nine sample businesses the demo card offers.
struct DemoRubro {
    // A dish's recipe: ingredient names with the quantity one dish takes.
    using Recipe = QList<QPair<QString, double>>;

    QString key;
    QString title;
    QString icon;  // a category-icon key
    QString businessName;
    QString description;
    QList<DemoProduct> products;
    QStringList suppliers;  // three names
    QString kind;           // a business-kind key
    bool usesBatches = false;
    QStringList tiles;  // the picture of each product row, "" for none
    QMap<QString, Recipe> recipes;  // empty except for the restaurant

    // The nine samples in the order of their cards.
    static const QList<DemoRubro>& all();
    // The sample with that key; nullptr for none.
    static const DemoRubro* byKey(const QString& key);
};
