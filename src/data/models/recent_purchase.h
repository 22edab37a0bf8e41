#pragma once

#include "data/models/purchase.h"

// A purchase of the recent list with the supplier name to show ("Sin
// proveedor" when it has none).
struct RecentPurchase {
    Purchase purchase;
    QString supplier;
};
