#include "data/models/product_unit.h"

#include "data/models/row_fields.h"

ProductUnit ProductUnit::fromMap(const Row& row) {
    using F = RowFields;
    ProductUnit u;
    u.id = F::integer(row, QStringLiteral("id"));
    u.productId = F::integer(row, QStringLiteral("product_id"));
    u.name = F::text(row, QStringLiteral("name"));
    u.code = F::text(row, QStringLiteral("code"));
    u.factor = F::number(row, QStringLiteral("factor"), 1);
    u.price = F::number(row, QStringLiteral("price"));
    u.cost = F::number(row, QStringLiteral("cost"));
    u.position = F::integer(row, QStringLiteral("position"));
    return u;
}

Row ProductUnit::toMap() const {
    return {
        {QStringLiteral("product_id"), productId}, {QStringLiteral("name"), name.trimmed()},
        {QStringLiteral("code"), code.trimmed()},  {QStringLiteral("factor"), factor},
        {QStringLiteral("price"), price},          {QStringLiteral("cost"), cost},
        {QStringLiteral("position"), position},
    };
}
