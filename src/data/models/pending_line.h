#pragma once

#include "db/row.h"

#include <QString>

// A line of an order not yet sent to the kitchen, as a kitchen round carries it.
struct PendingLine {
    QString name;
    double qty = 0;
    QString note;
    bool toKitchen = true;  // false: a drink, for the bar ticket

    // A row of the order's lines joined to its product's `skip_kitchen`.
    static PendingLine fromMap(const Row& row);
    // "2  Café", "1.50  Queso".
    QString line() const;
};
