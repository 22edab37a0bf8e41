#pragma once

#include "data/models/supplier.h"

// One row of the suppliers list: the supplier and where it stands in the
// loaded list (from 1).
struct SupplierListRow {
    int position = 0;
    Supplier supplier;
};

// The supplier a row shows, as the suppliers page asks it of its rows.
inline const Supplier& partyOf(const SupplierListRow& row) {
    return row.supplier;
}
