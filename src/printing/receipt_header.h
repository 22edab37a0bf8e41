#pragma once

#include "printing/receipt_data.h"

struct Business;
struct Sale;

// A sale's ticket with the business, its fiscal data and the sale's number
// and date filled in; the lines, buyer and amounts are the caller's.
ReceiptData receiptHeaderFor(const Sale& sale, const Business& business);
