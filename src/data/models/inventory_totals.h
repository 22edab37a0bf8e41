#pragma once

// What the whole stock is worth at cost and at price; a negative stock lowers both.
struct InventoryTotals {
    double costValue = 0;
    double saleValue = 0;
    int items = 0;
};
