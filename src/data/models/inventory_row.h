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
};
