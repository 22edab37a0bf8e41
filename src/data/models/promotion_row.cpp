/*
 * Translates a Promotion to and from its database row. One column table serves both directions, so
 * a column added there is read and written alike. The table works on the plain Fields record:
 * fromMap fills one and builds the Promotion from it, while toMap takes it back out with fields().
 */
#include "data/models/promotion_row.h"

#include "data/models/record_columns.h"

namespace {

using Fields = Promotion::Fields;

const RecordColumns<Fields>& columns() {
    static const RecordColumns<Fields> table{
        {"id", &Fields::id, ColumnRule::whenSet},
        {"name", &Fields::name},
        {"kind", &Fields::kind},
        {"value", &Fields::value},
        {"pay", &Fields::pay},
        {"scope", &Fields::scope},
        {"target", &Fields::target},
        {"product_id", &Fields::productId},
        {"price_level", &Fields::priceLevel},
        {"starts_on", &Fields::startsOn},
        {"ends_on", &Fields::endsOn},
        {"weekdays", &Fields::weekdays},
        {"starts_at", &Fields::startsAt},
        {"ends_at", &Fields::endsAt},
        {"active", &Fields::active},
        {"created_at", &Fields::createdAt},
    };
    return table;
}

}  // namespace

Promotion PromotionRow::fromMap(const Row& row) {
    return Promotion(columns().read(row));
}

Row PromotionRow::toMap(const Promotion& promotion) {
    return columns().write(promotion.fields());
}
