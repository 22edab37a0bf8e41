#pragma once

#include "printing/kitchen_order_data.h"
#include "printing/receipt_data.h"

#include <QString>

// A shop's receipt of two units of one product and a table's kitchen order of
// two of one dish, for the printing tests.
ReceiptData sampleReceipt(const QString& lineName);
KitchenOrderData sampleKitchenOrder(const QString& itemName);
