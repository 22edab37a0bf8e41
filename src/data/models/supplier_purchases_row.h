#pragma once

#include <QString>

// A period's purchases from one supplier, grouped by the name shown.
struct SupplierPurchasesRow {
    QString supplier;
    int count = 0;
    double total = 0;
    double paid = 0;
};
