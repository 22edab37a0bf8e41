#pragma once

#include "db/row.h"

#include <QString>

// A line of a transfer, of a shipment document, or a product offered for
// sending. Only `qty` changes once it is built: the quantity picked to send.
struct TransferLine {
    QString code;
    QString name;
    QString category;
    QString unit;
    double cost = 0;
    double price = 0;
    bool exempt = false;
    double stock = 0;  // the stock it was offered with; 0 outside `available`
    double qty = 0;    // what left
    double receivedQty = 0;
    double damagedQty = 0;  // of what arrived, how much came broken

    // A `products` row, as offered for sending.
    static TransferLine fromProduct(const Row& row);
    // A `transfer_items` row.
    static TransferLine fromMap(const Row& row);

    // What arrived differs from what left, or some of it came broken.
    bool hasDifference() const;
};
