/*
 * Reads and writes product variants through a column table private to this source; the owner
 * passed to toMap decides which product the row belongs to.
 */
#include "data/models/product_variant.h"

#include "data/models/record_columns.h"

namespace {

const RecordColumns<ProductVariant>& columns() {
    static const RecordColumns<ProductVariant> table{
        {"id", &ProductVariant::id, ColumnRule::whenSet},
        {"product_id", &ProductVariant::productId},
        {"name", &ProductVariant::name, ColumnRule::required},
        {"code", &ProductVariant::code},
        {"price", &ProductVariant::price},
        {"stock", &ProductVariant::stock},
    };
    return table;
}

}  // namespace

ProductVariant ProductVariant::fromMap(const Row& row) {
    return columns().read(row);
}

Row ProductVariant::toMap(qint64 ownerProductId) const {
    Row row = columns().write(*this);
    // Must come after the table's write, which fills product_id from the variant itself: that
    // value may be unset or name another product.
    row.insert(QStringLiteral("product_id"), ownerProductId);
    return row;
}
