#pragma once

#include <QDateTime>
#include <QString>

#include <limits>
#include <optional>

// A product that runs out soon, by what it really sold in the last 30 days,
// or that is at or under its minimum, with how much to buy.
struct BuySuggestion {
    qint64 productId = 0;
    QString code;
    QString name;
    QString category;  // "Sin categoría" when it has none
    double cost = 0;
    double stock = 0;  // in base units
    double minStock = 0;
    double soldPerDay = 0;  // base units sold in the last 30 days, over 30
    // Stock over what it sells a day; infinite when it does not sell.
    double daysLeft = std::numeric_limits<double>::infinity();
    double suggestedQty = 1;                           // whole units, at least 1
    std::optional<QDateTime> lastSale = std::nullopt;  // within the 30 days
};
