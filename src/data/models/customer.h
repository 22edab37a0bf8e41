#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// Someone the business sells to by name. Exactly one is the default walk-in
// customer, "Consumidor Final".
struct Customer {
    static inline const QString kDefaultName = QStringLiteral("Consumidor Final");

    std::optional<qint64> id = std::nullopt;
    QString name = {};
    QString company = {};
    QString phone = {};
    QString rtn = {};
    QString address = {};
    bool isDefault = false;
    int points = 0;
    int priceLevel = 1;
    int creditDays = 0;

    static Customer fromMap(const Row& row);
    // Leaves `points` out: the balance changes only with sales.
    Row toMap() const;
};
