#include "data/models/promotion_result.h"

#include "data/models/row_fields.h"

PromotionResult PromotionResult::fromMap(const Row& row) {
    using F = RowFields;
    PromotionResult r;
    r.name = F::text(row, QStringLiteral("promo"));
    r.units = F::number(row, QStringLiteral("unidades"));
    r.amount = F::number(row, QStringLiteral("venta"));
    r.discount = F::number(row, QStringLiteral("descuento"));
    r.sales = F::integer(row, QStringLiteral("facturas"));
    return r;
}
