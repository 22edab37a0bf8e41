#pragma once

#include "db/row.h"

#include <QString>

// What one promotion gave away in a period.
struct PromotionResult {
    QString name;
    double units = 0;
    double amount = 0;    // sold with it
    double discount = 0;  // given
    qint64 sales = 0;

    static PromotionResult fromMap(const Row& row);
};
