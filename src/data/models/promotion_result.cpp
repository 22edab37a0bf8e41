/*
 * Reads one promotion's figures from a query row through a single column table, built on the first
 * call and shared by later ones. A missing or NULL column keeps the member's default.
 */
#include "data/models/promotion_result.h"

#include "data/models/record_columns.h"

namespace {

const RecordColumns<PromotionResult>& columns() {
    static const RecordColumns<PromotionResult> table{
        {"promo", &PromotionResult::name},     {"unidades", &PromotionResult::units},
        {"venta", &PromotionResult::amount},   {"descuento", &PromotionResult::discount},
        {"facturas", &PromotionResult::sales},
    };
    return table;
}

}  // namespace

PromotionResult PromotionResult::fromMap(const Row& row) {
    return columns().read(row);
}
