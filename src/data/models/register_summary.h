#pragma once

// The money of an open register since its opening; `expected` is the cash
// that should be in the drawer.
struct RegisterSummary {
    double opening = 0;
    double cashSales = 0;
    double cardReceived = 0;
    double transferReceived = 0;
    double supplierCashOut = 0;
    double expensesCash = 0;  // refunds of returns left out
    double refundsCash = 0;   // cash handed back for returns
    double incomeCash = 0;
    int salesCount = 0;
    double expected = 0;
};
