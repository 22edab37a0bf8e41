#pragma once

#include "data/models/business.h"
#include "data/models/sale.h"
#include "printing/receipt_data.h"
#include "ui/pos/cart_line.h"
#include "ui/pos/checkout_dialog_state.h"

#include <QList>
#include <QString>

// Who the ticket names: the buyer the invoice is made out to and the cashier.
struct SaleReceiptParties {
    QString buyerName;
    QString buyerRtn;
    QString cashier;
};

// The ticket of a sale just charged at the counter, from the saved sale and
// the cart as it stood. The exempt part is the exempt lines' gross scaled by
// the share of the cart the sale kept after its discount and points.
ReceiptData saleReceipt(const Sale& sale, const QList<CartLine>& cart, double cartTotal,
                        const Business& business, const SaleReceiptParties& parties,
                        const CheckoutResult& result);
