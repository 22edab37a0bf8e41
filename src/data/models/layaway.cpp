/*
 * Maps a layaway to its row, and works out from the total and the paid sum what is owed, how far
 * the payments have come and whether the goods can be handed over.
 */
#include "data/models/layaway.h"

#include "data/models/record_columns.h"

#include "core/money.h"

#include <algorithm>

const RecordColumns<Layaway>& Layaway::columns() {
    static const RecordColumns<Layaway> table{
        DocumentHeader::headColumns<Layaway>(ColumnRule::lenient),
        {
            {"customer_id", &Layaway::customerId},
            {"user_id", &Layaway::userId},
            {"total", &Layaway::total},
            {"paid", &Layaway::paid},
            {"status", &Layaway::status},
            {"sale_id", &Layaway::saleId},
            {"note", &Layaway::note},
            {"closed_at", &Layaway::closedAt},
        },
    };
    return table;
}

double Layaway::balance() const {
    // The negated test also catches a NaN total, and keeps the upper bound below from falling
    // under 0, which std::clamp does not allow.
    if (!(total > 0))
        return 0;
    // A total of 500 with 620 paid owes 0, not -120.
    return std::clamp(total - paid, 0.0, total);
}

double Layaway::progress() const {
    if (!(total > 0))
        return 0;
    return std::clamp(paid / total, 0.0, 1.0);
}

bool Layaway::readyToDeliver() const {
    return isOpen() && paid + Money::kPaidTolerance >= total;
}
