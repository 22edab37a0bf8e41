#pragma once

#include "data/models/sale_item.h"
#include "data/models/sale_payment.h"
#include "printing/receipt_data.h"

#include <QList>
#include <QString>

struct Business;
struct Sale;

// Who a ticket names: the buyer the invoice is made out to (empty prints
// "Consumidor Final") and the cashier (empty prints no cashier line).
struct ReceiptParties {
    QString buyerName;
    QString buyerRtn;
    QString cashier;
};

// A sale's ticket with the business, its fiscal data and the sale's number
// and date filled in; the lines, buyer and amounts are the caller's.
ReceiptData receiptHeaderFor(const Sale& sale, const Business& business);

// The ticket of a saved sale, the first time and every time after: its lines
// as stored, the exempt part as the sale keeps it after its discount and
// points, the payments, and the change handed back. `payments` are the
// amounts that went to the sale, as stored; the ticket prints the cash
// payment as the cash handed over, the sale's change included.
ReceiptData receiptOf(const Sale& sale, const QList<SaleItem>& items,
                      const QList<SalePayment>& payments, const Business& business,
                      const ReceiptParties& parties);
