#pragma once

#include "data/models/cash_register.h"
#include "data/models/drawer_flows.h"
#include "data/models/net_sales.h"

#include <QDateTime>
#include <QList>

// Everything that happened in the business on one calendar day.
struct DailyClose : DrawerFlows {
    QDateTime day;
    QList<CashRegister> registers;  // opened that day, by id
    NetSales sales;
    double cashReceived = 0;
    double chequeReceived = 0;
    double creditPending = 0;
    double openingTotal = 0;
    double expensesTotal = 0;
    double countedTotal = 0;
    double differenceTotal = 0;
    // At least one register and none of them open.
    bool allClosed = false;
};
