#pragma once

// The money and the number of the sales that count in a period: voided sales
// are left out.
struct SalesTally {
    double total = 0;
    int count = 0;
};
