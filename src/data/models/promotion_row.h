#pragma once

#include "core/promotion.h"
#include "db/row.h"

// A promotion as a row of `promotions`: missing or NULL columns take the
// record's defaults; every column is written, `id` only when there is one.
class PromotionRow {
public:
    static Promotion fromMap(const Row& row);
    static Row toMap(const Promotion& promotion);
};
