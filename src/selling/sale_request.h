#pragma once

#include "data/models/sale_item.h"
#include "data/sales/sale_options.h"
#include "selling/stock_guard.h"

#include <QList>
#include <QString>

#include <optional>

// A sale as the counter hands it over to be recorded: what the checkout
// decided, and the key that names this one sale however often it is asked for.
struct SaleRequest {
    // Made when the cart is charged (a UUID); empty for a sale without one.
    QString key;
    std::optional<qint64> customerId;
    QList<SaleItem> items;
    // The buyer, the user, payments, discount, note, points and tip; the
    // fiscal number, the key and the activity entry are the recorder's.
    SaleOptions options;
    // Asks for the next fiscal number when the business is set up for it.
    bool fiscalInvoice = false;
    // From a register: the stock its check found covered, held again when
    // the sale is recorded.
    StockGuard stockGuard;
};
