#pragma once

// The money that went through a cash desk over a span besides its cash sales,
// as both a register's summary and the day's close count it.
struct DrawerFlows {
    double cardReceived = 0;
    double transferReceived = 0;
    double supplierCashOut = 0;
    double expensesCash = 0;  // refunds of returns left out
    double refundsCash = 0;   // cash handed back for returns
    double incomeCash = 0;
};
