#pragma once

#include "data/models/sale.h"

// A sale of the history with its customer's name ("Consumidor Final" when it
// has none) and what its returns took back: the money refunded, and whether
// every unit sold came back.
struct DetailedSale {
    QString customer;
    Sale sale;
    double returned = 0;
    bool fullyReturned = false;

    bool hasReturn() const { return returned > 0 || fullyReturned; }

    // The buyer as the sale's documents name it: the name stored with the
    // sale, as it was typed, else the customer's.
    QString printedBuyer() const {
        return sale.customerName.isEmpty() ? customer : sale.customerName;
    }
};
