#include "data/models/catalog_row.h"

#include "data/models/product.h"
#include "data/models/row_fields.h"

CatalogRow CatalogRow::fromMap(const Row& row) {
    using F = RowFields;
    CatalogRow c;
    c.code = F::text(row, QStringLiteral("code"));
    c.name = F::text(row, QStringLiteral("name"));
    c.category = F::text(row, QStringLiteral("category"));
    c.brand = F::text(row, QStringLiteral("brand"));
    c.location = F::text(row, QStringLiteral("location"));
    c.unit = F::text(row, QStringLiteral("unit"));
    c.cost = F::number(row, QStringLiteral("cost"));
    c.price = F::number(row, QStringLiteral("price"));
    c.stock = F::number(row, QStringLiteral("stock"));
    c.minStock = F::number(row, QStringLiteral("min_stock"));
    c.exempt = F::flag(row, QStringLiteral("exempt"));
    c.type = F::text(row, QStringLiteral("type"), Product::kTypeProduct);
    c.lastSale = F::optionalMoment(row, QStringLiteral("last_sale"));
    c.onHandSince = F::optionalMoment(row, QStringLiteral("on_hand_since"));
    return c;
}
