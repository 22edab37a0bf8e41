/*
 * Maps a purchase to its row and works out what is still owed on it. The shared document columns
 * come first and are read leniently, but a row without a numeric `total` is refused.
 */
#include "data/models/purchase.h"

#include "data/models/record_columns.h"

#include <algorithm>

const RecordColumns<Purchase>& Purchase::columns() {
    static const RecordColumns<Purchase> table{
        DocumentHeader::headColumns<Purchase>(ColumnRule::lenient),
        {
            {"supplier", &Purchase::supplier},
            {"supplier_id", &Purchase::supplierId},
            {"total", &Purchase::total, ColumnRule::required},
            {"paid", &Purchase::paid},
            {"status", &Purchase::status},
            {"due_date", &Purchase::dueDate},
            {"user_id", &Purchase::userId},
            {"freight", &Purchase::freight},
        },
    };
    return table;
}

// Total 100 with 130 paid gives 0, and with -20 paid gives 100. The inner max keeps the upper
// bound at 0 for a negative total, since std::clamp is undefined when its bounds are reversed.
double Purchase::balance() const {
    return std::clamp(total - paid, 0.0, std::max(total, 0.0));
}
