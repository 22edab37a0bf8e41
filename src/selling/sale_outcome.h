#pragma once

#include "data/models/customer.h"
#include "data/models/product.h"
#include "data/models/sale.h"
#include "selling/cart_stock.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// What the counter reads again once a sale is saved, when the principal PC
// answered it with the sale: the products the sale moved, with their combos'
// parts, and the sale's customer with the balance it left.
struct CounterReads {
    QList<Product> products;
    std::optional<Customer> customer;
};

// How a sale handed over to be recorded ended, as the counter must tell it.
struct SaleOutcome {
    enum class Kind {
        saved,    // `sale` is stored
        refused,  // nothing was stored: `message` says why
        unknown,  // a request went out and no answer came: the sale may be stored
        outOfStock,  // nothing was stored: stock found covered was sold meanwhile, see `stock`
    };

    static SaleOutcome savedAs(const Sale& sale, std::optional<CounterReads> reads = {}) {
        SaleOutcome outcome;
        outcome.kind = Kind::saved;
        outcome.sale = sale;
        outcome.reads = std::move(reads);
        return outcome;
    }
    static SaleOutcome refusedFor(const QString& message, bool fiscal = false) {
        SaleOutcome outcome;
        outcome.message = message;
        outcome.fiscal = fiscal;
        return outcome;
    }
    static SaleOutcome registerClosedBy(const QString& message) {
        SaleOutcome outcome;
        outcome.message = message;
        outcome.registerClosed = true;
        return outcome;
    }
    static SaleOutcome unknownAfter(const QString& message, bool askable) {
        SaleOutcome outcome;
        outcome.kind = Kind::unknown;
        outcome.message = message;
        outcome.askable = askable;
        return outcome;
    }
    static SaleOutcome shortOf(const QString& message, CartStock stock) {
        SaleOutcome outcome;
        outcome.kind = Kind::outOfStock;
        outcome.message = message;
        outcome.stock = std::move(stock);
        return outcome;
    }

    Kind kind = Kind::refused;
    Sale sale;
    QString message;
    // Refused for want of a fiscal number.
    bool fiscal = false;
    // Unknown, and the principal can be asked again under the sale's key.
    bool askable = false;
    // Refused because no register was open any more.
    bool registerClosed = false;
    // Saved, with what the counter reads afterwards, when the answer brought it.
    std::optional<CounterReads> reads;
    // Out of stock: the cart's stock as it stands.
    CartStock stock;
};
