#include "data/models/purchase_item.h"

#include "core/cents_total.h"
#include "core/money.h"
#include "data/models/row_fields.h"

double PurchaseItem::value() const {
    return Money::roundCents(qty * cost);
}

double PurchaseItem::totalOf(const QList<PurchaseItem>& items) {
    CentsTotal total;
    for (const PurchaseItem& item : items)
        total.add(item.value());
    return total.value();
}

PurchaseItem PurchaseItem::withSerials(const QStringList& numbers) const {
    PurchaseItem copy = *this;
    copy.serials = numbers;
    return copy;
}

Row PurchaseItem::toMap(qint64 purchaseId) const {
    return {
        {QStringLiteral("purchase_id"), purchaseId},
        {QStringLiteral("product_id"), RowFields::idValue(productId)},
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), name},
        {QStringLiteral("qty"), qty},
        {QStringLiteral("cost"), cost},
        {QStringLiteral("total"), value()},
        {QStringLiteral("landed_cost"), landedCost},
        {QStringLiteral("unit_name"), unitName},
        {QStringLiteral("unit_factor"), factor()},
        {QStringLiteral("variant_id"), RowFields::idValue(variantId)},
    };
}
