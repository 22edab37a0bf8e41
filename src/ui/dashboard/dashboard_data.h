#pragma once

#include "core/hallazgos.h"
#include "data/models/cash_register.h"
#include "data/models/day_total.h"
#include "data/models/detailed_sale.h"
#include "data/models/net_sales.h"
#include "data/models/product.h"
#include "data/models/sale.h"
#include "data/models/top_product.h"

#include <QList>

#include <optional>

// Every figure of the dashboard but its findings, as one load reads them.
struct DashboardData {
    NetSales today;
    double yesterdayTotal = 0;
    std::optional<CashRegister> openRegister;
    double expectedCash = 0;
    qint64 productCount = 0;
    qint64 lowStockCount = 0;
    QList<DayTotal> series;
    // The newest sales, with their buyer and returns.
    QList<DetailedSale> recent;
    QList<TopProduct> topProducts;
    QList<Product> topStock;
    qint64 expiredBatches = 0;
    qint64 soonBatches = 0;
    int heldCount = 0;
    double heldTotal = 0;
    // The month so far sold at an ISV rate of 0.
    bool isvRateNotice = false;
};
