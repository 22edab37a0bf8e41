#pragma once

#include "db/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A product as the restock lists show it: what it is, what it cost and what
// is left of it.
struct RestockProduct {
    qint64 productId = 0;
    QString code;
    QString name;
    QString category;  // "Sin categoría" when it has none
    double cost = 0;
    double stock = 0;  // in base units
    std::optional<QDateTime> lastSale = std::nullopt;

    // Reads id, code, name, category, cost, stock and last_sale.
    void readProduct(const Row& row);
};
