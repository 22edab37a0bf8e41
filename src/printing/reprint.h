#pragma once

#include "data/models/business.h"
#include "data/models/sale.h"
#include "data/models/sale_item.h"
#include "data/models/sale_payment.h"
#include "printing/print_result.h"
#include "printing/receipt_data.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

// The buyer as a reprinted ticket names it.
struct ReprintBuyer {
    QString name;  // empty prints "Consumidor Final"
    QString rtn;
};

// The ticket of a stored sale as the current settings, layout and business
// record print it: no cashier line, the cash and change as first printed.
ReceiptData reprintReceiptData(const Sale& sale, const QList<SaleItem>& items,
                               const QList<SalePayment>& payments, const Business& business,
                               const ReprintBuyer& buyer);

// A reprint on its way: the number it prints and the printer's answer.
struct Reprint {
    QString number;
    QFuture<PrintResult> result;
};

// Prints a stored sale again (copies and cut as the print settings say, the
// drawer left shut: a reprint takes no money). Without `items` or
// `customerName` they are read; the buyer's name and RTN missing on the sale
// come from its customer record. Database errors reach the caller.
Reprint reprintSale(const Sale& sale, const std::optional<QString>& customerName = std::nullopt,
                    const std::optional<QList<SaleItem>>& items = std::nullopt);
