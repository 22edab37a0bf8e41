#pragma once

#include "core/clock.h"
#include "core/hallazgos.h"
#include "data/models/book_row.h"
#include "data/models/book_totals.h"
#include "data/models/catalog_row.h"
#include "data/models/catalog_summary.h"
#include "data/models/day_total.h"
#include "data/models/inventory_row.h"
#include "data/models/isv_declaration.h"
#include "data/models/location_stock_row.h"
#include "data/models/net_sales.h"
#include "data/models/payment_method_row.h"
#include "data/models/product_profit_row.h"
#include "data/models/sales_group_row.h"
#include "data/models/sales_line_figures.h"
#include "data/models/sales_report.h"
#include "data/models/sales_summary.h"
#include "data/models/seller_row.h"
#include "data/models/supplier_purchases_row.h"
#include "data/models/tax_summary.h"
#include "data/models/top_product.h"
#include "data/repository.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

// The read-only questions of the reports page and the dashboard. Ranges are
// inclusive at both ends (the page passes 00:00:00.000 of its first day and
// 23:59:59.999 of its last). Voided sales count in no figure; the sales book
// still lists them, with zeros.
//
// Line figures carry the sale's discount, which no line total holds: each
// line counts for its total × (sale total − tip) ÷ the sum of its sale's line
// totals, so products, categories and brands add up to the sales. The ISV
// figures are each sale's own in cents (exempt = its exempt lines so spread,
// ISV = its stored tax, taxed base = the rest), so the book, the summary and
// the declaration agree to the cent.
class ReportRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kProductRows = 200;
    static constexpr int kProfitRows = 300;
    // No row limit: every document of the range, as an export reads them.
    static constexpr int kAllRows = -1;

    SalesSummary summary(const QDateTime& from, const QDateTime& to) const;
    // What summary, byProduct, profitByProduct, byCategory and byBrand give,
    // from one pass over the period's lines: the page's load reads this.
    SalesReport salesReport(const QDateTime& from, const QDateTime& to) const;
    // By code and name sold, highest revenue first.
    QList<SalesGroupRow> byProduct(const QDateTime& from, const QDateTime& to,
                                   int limit = kProductRows) const;
    // The 300 products of highest revenue, by profit.
    QList<ProductProfitRow> profitByProduct(const QDateTime& from, const QDateTime& to) const;
    QList<SalesGroupRow> byCategory(const QDateTime& from, const QDateTime& to) const;
    QList<SalesGroupRow> byBrand(const QDateTime& from, const QDateTime& to) const;
    // What each seller sold without ISV, discounts or tips, less the refunds
    // without ISV: `SoldBySeller`'s figure, the commissions' base.
    QList<SellerRow> bySeller(const QDateTime& from, const QDateTime& to) const;
    // Payments by the day they were received, of sales not voided.
    QList<PaymentMethodRow> byPaymentMethod(const QDateTime& from, const QDateTime& to) const;
    // The counted sales of the sales book's totals line, so the two never differ.
    TaxSummary taxSummary(const QDateTime& from, const QDateTime& to) const;
    static TaxSummary taxSummaryOf(const BookTotals& salesBook);
    IsvDeclaration isvDeclaration(const QDateTime& from, const QDateTime& to) const;
    // The same with the sales side already read (`taxSummary` of the range).
    IsvDeclaration isvDeclaration(const QDateTime& from, const QDateTime& to,
                                  const TaxSummary& sales) const;

    // Oldest first, at most `limit` rows (all with kAllRows).
    QList<BookRow> salesBook(const QDateTime& from, const QDateTime& to,
                             int limit = kAllRows) const;
    BookTotals salesBookTotals(const QDateTime& from, const QDateTime& to) const;
    QList<BookRow> purchasesBook(const QDateTime& from, const QDateTime& to,
                                 int limit = kAllRows) const;
    BookTotals purchasesBookTotals(const QDateTime& from, const QDateTime& to) const;
    QList<SupplierPurchasesRow> purchasesBySupplier(const QDateTime& from,
                                                    const QDateTime& to) const;

    QList<InventoryRow> inventory() const;
    // Goods only: services and combos keep no place.
    QList<LocationStockRow> inventoryByLocation() const;
    // The catalogue in its order (category, name), the first `limit` of it;
    // every product when `limit` is negative.
    QList<CatalogRow> catalog(int limit = -1) const;
    // Counted over the whole catalogue: a last sale at `staleFrom` or before is unsold.
    CatalogSummary catalogSummary(const QDateTime& staleFrom) const;
    // The goods with stock whose last sale (or, never sold, whose stock's
    // arrival) is at or before `idleSince`: how many, their stock at cost, and
    // the heaviest.
    PlataDormida idleStock(const QDateTime& idleSince) const;
    // The goods among `codes` at or under a minimum above 0, in catalogue
    // order: code, name, stock and minimum.
    QList<CatalogRow> runningLow(const QStringList& codes) const;
    // Changes whenever a sale, return, purchase, stock movement, expense,
    // product or the tax rate is written, by any connection, or the day does.
    QString dataStamp(const QDate& today) const;

    // The dashboard's and the page's day figures without voided sales (an
    // annulled invoice is no money sold) and net of the returns dated each
    // day, as the summary's "Ventas netas" counts them.
    QList<DayTotal> salesByDay(int days, const QDate& today = Clock::today()) const;
    NetSales todayFigures(const QDate& today = Clock::today()) const;
    QList<TopProduct> topProducts(const QDateTime& now = Clock::now()) const;

private:
    // The sums over the sales themselves and the returns; no cost.
    SalesSummary salesTotals(const QDateTime& from, const QDateTime& to) const;
    SalesLineFigures lineFigures(const QDateTime& from, const QDateTime& to,
                                 int productLimit) const;
    static QList<ProductProfitRow> profitOf(const QList<SalesGroupRow>& products);
};
