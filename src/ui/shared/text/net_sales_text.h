#pragma once

#include "data/models/net_sales.h"

#include <QString>

// The words under a figure of sales net of returns, alike on every page.
class NetSalesText {
public:
    // " · L 1,250.00 devuelto" when returns were taken off, else empty.
    static QString returnedSuffix(const NetSales& sales);
    // "L 2,380.00 antes de devoluciones" when returns were taken off, else empty.
    static QString beforeReturns(const NetSales& sales);
};
