#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A product with stock that has not sold for 60 days: the money asleep in it.
struct IdleStock {
    qint64 productId = 0;
    QString code;
    QString name;
    QString category;  // "Sin categoría" when it has none
    double cost = 0;
    double stock = 0;
    double value = 0;                                  // stock × cost
    std::optional<QDateTime> lastSale = std::nullopt;  // any time; none when it never sold
    int daysQuiet = 60;  // whole days since the last sale; 60 when it never sold
};
