/*
 * Maps a sale to and from its row with one column table, and derives what is owed, the change and
 * the share of the gross that was paid from the amounts held.
 */
#include "data/models/sale.h"

#include "core/money.h"
#include "data/models/record_columns.h"

#include <algorithm>

const RecordColumns<Sale>& Sale::columns() {
    static const RecordColumns<Sale> table{
        DocumentHeader::headColumns<Sale>(ColumnRule::required),
        {
            {"customer_id", &Sale::customerId},
            {"user_id", &Sale::userId},
            {"subtotal", &Sale::subtotal, ColumnRule::required},
            {"discount", &Sale::discount},
            {"tax", &Sale::tax},
            {"total", &Sale::total, ColumnRule::required},
            {"paid", &Sale::paid},
            {"payment_method", &Sale::paymentMethod},
            {"cai_number", &Sale::caiNumber},
            {"status", &Sale::status},
            {"note", &Sale::note},
            {"customer_name", &Sale::customerName},
            {"customer_rtn", &Sale::customerRtn},
            {"voided_at", &Sale::voidedAt},
            {"void_reason", &Sale::voidReason},
            {"voided_by", &Sale::voidedBy},
            {"tip", &Sale::tip},
            {"sale_key", &Sale::saleKey, ColumnRule::whenSet},
        },
    };
    return table;
}

double Sale::balance() const {
    if (isVoided())
        return 0;
    // The upper bound is held at 0 or more because std::clamp needs its bounds in order, which a
    // total of -5 would break. A total of 100 with 30 paid leaves 70; with 120 paid it leaves 0.
    return std::clamp(total - paid, 0.0, std::max(total, 0.0));
}

double Sale::change() const {
    return std::max(0.0, Money::roundCents(paid - total));
}

double Sale::paidRatio(const QList<SaleItem>& items) const {
    double gross = 0;
    for (const SaleItem& item : items)
        gross += item.lineTotal();
    // Lines of 60 and 40 with a total of 95 and a tip of 5 give 90 / 100 = 0.9.
    return gross > 0 ? (total - tip) / gross : 1;
}
