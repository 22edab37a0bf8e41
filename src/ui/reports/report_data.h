#pragma once

#include "data/catalogue/recipe_repository.h"
#include "data/models/book_row.h"
#include "data/models/book_totals.h"
#include "data/models/catalog_row.h"
#include "data/models/catalog_summary.h"
#include "data/models/day_total.h"
#include "data/models/detailed_sale.h"
#include "data/models/expense_category_total.h"
#include "data/models/inventory_row.h"
#include "data/models/inventory_totals.h"
#include "data/models/isv_declaration.h"
#include "data/models/location_stock_row.h"
#include "data/models/payment_method_row.h"
#include "data/models/product_profit_row.h"
#include "data/models/promotion_result.h"
#include "data/models/real_cost_row.h"
#include "data/models/sale.h"
#include "data/models/sales_group_row.h"
#include "data/models/sales_summary.h"
#include "data/models/seller_row.h"
#include "data/models/supplier_purchases_row.h"
#include "data/models/tax_summary.h"
#include "data/models/transfer_shortage.h"

#include <QDate>
#include <QDateTime>
#include <QList>

// What one load of the reports page asks: the period's query bounds, the
// days of the day chart ending today, and what lives in memory on the UI
// thread (whether "Traslados" is on).
struct ReportQuery {
    QDateTime from;
    QDateTime to;
    int chartDays = 7;
    QDate today;
    bool shortages = false;
};

// Every figure of every tab of one period, replaced as a whole by each load.
struct ReportData {
    static constexpr int kBookRows = 301;

    SalesSummary summary;
    SalesSummary previous;
    QList<SalesGroupRow> byProduct;
    QList<SalesGroupRow> byCategory;
    QList<SalesGroupRow> byBrand;
    QList<ProductProfitRow> profitByProduct;
    QList<SellerRow> bySeller;
    QList<PaymentMethodRow> byPayment;
    TaxSummary taxSummary;
    IsvDeclaration isv;
    QList<InventoryRow> inventory;
    InventoryTotals inventoryTotals;
    QList<DayTotal> byDay;
    QList<DetailedSale> recent;
    double expensesTotal = 0;
    QList<ExpenseCategoryTotal> expensesByCategory;
    QList<SupplierPurchasesRow> bySupplier;
    QList<LocationStockRow> byLocation;
    // The catalogue's first rows (as many as its tab draws) and its counts.
    QList<CatalogRow> catalog;
    CatalogSummary catalogSummary;
    // The books' totals over the whole period and their first rows: one more
    // than a screen shows, so the view knows there are more.
    BookTotals salesBookTotals;
    QList<BookRow> salesBook;
    BookTotals purchasesBookTotals;
    QList<BookRow> purchasesBook;
    QList<PromotionResult> promotions;
    QList<TransferShortage> shortages;
    QList<RealCostRow> realCost;
    QList<IngredientUsage> ingredients;
    bool showIngredients = false;
    double taxRate = 0;
};
