#pragma once

#include "data/models/column_record.h"
#include "db/row.h"

#include <QList>
#include <QString>

#include <optional>

// One row of `products`: what the business sells, with its four price levels,
// quantity breaks and stock in base units.
struct Product : ColumnRecord<Product> {
    static inline const QString kTypeProduct = QStringLiteral("product");
    static inline const QString kTypeService = QStringLiteral("service");
    static inline const QString kTypeCombo = QStringLiteral("combo");

    std::optional<qint64> id;
    QString code;
    QString name;
    QString category = QStringLiteral("General");
    QString unit = QStringLiteral("Unidad");
    double price = 0;
    double cost = 0;
    double stock = 0;
    bool exempt = false;
    QString imagePath;
    double price2 = 0;
    double price3 = 0;
    double price4 = 0;
    bool fraction = false;
    QString type = kTypeProduct;
    double minStock = 0;
    QString location;
    QString brand;
    QString quickCode;
    double qty2 = 0;
    double qty3 = 0;
    double qty4 = 0;
    bool skipKitchen = false;
    bool hasSerials = false;

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<Product>& columns();

    bool isService() const { return type == kTypeService; }
    bool isCombo() const { return type == kTypeCombo; }
    bool tracksStock() const { return type == kTypeProduct; }
    // The level prices above 0, in level order.
    QList<double> prices() const;
    bool hasMultiplePrices() const { return prices().size() > 1; }

    bool operator==(const Product& other) const = default;
};
// Lists of products grow by moving their bytes: no member points into the product.
Q_DECLARE_TYPEINFO(Product, Q_RELOCATABLE_TYPE);
