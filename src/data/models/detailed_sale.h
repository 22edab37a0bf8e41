#pragma once

#include "data/models/sale.h"

// A sale of the history with its customer's name ("Consumidor Final" when it has none).
struct DetailedSale {
    QString customer;
    Sale sale;
};
