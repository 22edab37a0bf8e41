#pragma once

// The figures of one supplier over all its purchases, paid and on credit.
// Late charges are not part of the balance, so charges paid with the total
// lower it, below 0 even.
struct SupplierStats {
    int purchases = 0;
    double total = 0;    // freight not included
    double balance = 0;  // total less what was paid
};
