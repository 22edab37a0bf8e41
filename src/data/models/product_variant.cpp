#include "data/models/product_variant.h"

#include "data/models/row_fields.h"

ProductVariant ProductVariant::fromMap(const Row& row) {
    using F = RowFields;
    ProductVariant v;
    v.id = F::optionalId(row, QStringLiteral("id"));
    v.productId = F::optionalId(row, QStringLiteral("product_id"));
    v.name = F::requiredText(row, QStringLiteral("name"));
    v.code = F::text(row, QStringLiteral("code"));
    v.price = F::number(row, QStringLiteral("price"));
    v.stock = F::number(row, QStringLiteral("stock"));
    return v;
}

Row ProductVariant::toMap(qint64 ownerProductId) const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("product_id"), ownerProductId);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("code"), code);
    row.insert(QStringLiteral("price"), price);
    row.insert(QStringLiteral("stock"), stock);
    return row;
}
