#pragma once

#include "data/models/sale.h"

// A sale of the history with its customer's name ("Consumidor Final" when it has none).
struct DetailedSale {
    QString customer;
    Sale sale;

    // The buyer as the sale's documents name it: the name stored with the
    // sale, as it was typed, else the customer's.
    QString printedBuyer() const {
        return sale.customerName.isEmpty() ? customer : sale.customerName;
    }
};
