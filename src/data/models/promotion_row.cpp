#include "data/models/promotion_row.h"

#include "data/models/row_fields.h"

#include <cmath>

Promotion PromotionRow::fromMap(const Row& row) {
    using F = RowFields;
    const Promotion::Fields d;
    Promotion::Fields f;
    f.id = F::optionalId(row, QStringLiteral("id"));
    f.name = F::text(row, QStringLiteral("name"));
    f.kind = F::text(row, QStringLiteral("kind"), d.kind);
    f.value = F::number(row, QStringLiteral("value"));
    f.pay = F::number(row, QStringLiteral("pay"));
    f.scope = F::text(row, QStringLiteral("scope"), d.scope);
    f.target = F::text(row, QStringLiteral("target"));
    f.productId = F::optionalId(row, QStringLiteral("product_id"));
    f.priceLevel = static_cast<int>(std::trunc(F::number(row, QStringLiteral("price_level"))));
    f.startsOn = F::text(row, QStringLiteral("starts_on"));
    f.endsOn = F::text(row, QStringLiteral("ends_on"));
    f.weekdays = F::text(row, QStringLiteral("weekdays"));
    f.startsAt = F::text(row, QStringLiteral("starts_at"));
    f.endsAt = F::text(row, QStringLiteral("ends_at"));
    f.active = !F::present(row, QStringLiteral("active")) || F::flag(row, QStringLiteral("active"));
    f.createdAt = F::text(row, QStringLiteral("created_at"));
    return Promotion(std::move(f));
}

Row PromotionRow::toMap(const Promotion& promotion) {
    const Promotion::Fields& f = promotion.fields();
    Row row = RowFields::keyed(f.id);
    row.insert(QStringLiteral("name"), f.name);
    row.insert(QStringLiteral("kind"), f.kind);
    row.insert(QStringLiteral("value"), f.value);
    row.insert(QStringLiteral("pay"), f.pay);
    row.insert(QStringLiteral("scope"), f.scope);
    row.insert(QStringLiteral("target"), f.target);
    row.insert(QStringLiteral("product_id"), RowFields::idValue(f.productId));
    row.insert(QStringLiteral("price_level"), qint64(f.priceLevel));
    row.insert(QStringLiteral("starts_on"), f.startsOn);
    row.insert(QStringLiteral("ends_on"), f.endsOn);
    row.insert(QStringLiteral("weekdays"), f.weekdays);
    row.insert(QStringLiteral("starts_at"), f.startsAt);
    row.insert(QStringLiteral("ends_at"), f.endsAt);
    row.insert(QStringLiteral("active"), RowFields::flagValue(f.active));
    row.insert(QStringLiteral("created_at"), f.createdAt);
    return row;
}
