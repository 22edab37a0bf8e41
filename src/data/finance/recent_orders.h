#pragma once

#include "data/models/purchase_order.h"

#include <QList>

// The newest purchase orders and how many of all of them are still to be
// received: what the orders page shows, without reading every order.
struct RecentOrders {
    QList<PurchaseOrder> shown;  // newest first
    qint64 pending = 0;
};
