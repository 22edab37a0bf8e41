#pragma once

#include <QString>

// One product of the valued inventory.
struct InventoryRow {
    QString code;
    QString name;
    QString category;
    double stock = 0;
    double cost = 0;
    double price = 0;

    // What the stock is worth at cost and at price, to the cent as its row shows it.
    double costValue() const;
    double saleValue() const;
};
