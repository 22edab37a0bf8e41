/*
 * Builds a held order from its row and its lines, and works out its total and age from them.
 */
#include "data/models/held_order.h"

#include "core/cents_total.h"
#include "core/clock.h"
#include "data/models/record_columns.h"

namespace {

const RecordColumns<HeldOrder>& columns() {
    static const RecordColumns<HeldOrder> table{
        {"id", &HeldOrder::id},
        {"name", &HeldOrder::name},
        {"note", &HeldOrder::note},
        {"customer_id", &HeldOrder::customerId},
        {"user_name", &HeldOrder::userName},
        {"created_at", &HeldOrder::createdAt, ColumnRule::required},
        {"printed_at", &HeldOrder::printedAt},
    };
    return table;
}

}  // namespace

// The lines come from the caller, since the column table covers only the order's own row.
HeldOrder HeldOrder::fromMap(const Row& row, const QList<HeldItem>& items) {
    HeldOrder order = columns().read(row);
    order.items = items;
    return order;
}

// Two lines of 10.004 give 20.00, where rounding their sum of 20.008 would give 20.01.
double HeldOrder::total() const {
    // Each line to the cent, as the sale that charges it.
    return CentsTotal::of(items, &HeldItem::amount);
}

// Negative when createdAt lies ahead of the clock.
std::chrono::milliseconds HeldOrder::age() const {
    return std::chrono::milliseconds(createdAt.msecsTo(Clock::now()));
}
