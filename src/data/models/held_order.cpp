#include "data/models/held_order.h"

#include "core/clock.h"
#include "data/models/row_fields.h"

HeldOrder HeldOrder::fromMap(const Row& row, const QList<HeldItem>& items) {
    using F = RowFields;
    HeldOrder o;
    o.id = F::optionalId(row, QStringLiteral("id"));
    o.name = F::text(row, QStringLiteral("name"));
    o.note = F::text(row, QStringLiteral("note"));
    o.customerId = F::optionalId(row, QStringLiteral("customer_id"));
    o.userName = F::text(row, QStringLiteral("user_name"));
    o.createdAt = F::requiredMoment(row, QStringLiteral("created_at"));
    o.printedAt = F::text(row, QStringLiteral("printed_at"));
    o.items = items;
    return o;
}

double HeldOrder::total() const {
    double sum = 0;
    for (const HeldItem& item : items)
        sum += item.amount();
    return sum;
}

std::chrono::milliseconds HeldOrder::age() const {
    return std::chrono::milliseconds(createdAt.msecsTo(Clock::now()));
}
