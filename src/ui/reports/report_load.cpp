/*
 * Fills one ReportData through a sequence of repository reads on the executor it is given. Most
 * reads stand alone, but some feed later ones: the sales book totals give the tax summary, which
 * the ISV declaration then takes, and the inventory rows give their own totals. The previous
 * period is worked out from the query's dates, and the day chart can also be read by itself.
 */
#include "ui/reports/report_load.h"

#include "core/clock.h"
#include "data/catalogue/promotion_repository.h"
#include "data/catalogue/recipe_repository.h"
#include "data/finance/expense_repository.h"
#include "data/reports/real_cost_repository.h"
#include "data/reports/report_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/stock/transfer_repository.h"
#include "ui/reports/report_catalog_view.h"

#include <QTime>

namespace {

constexpr int kRecentSales = 5;

}  // namespace

// Counts calendar days and ignores the time of day in `from` and `to`. For March 10 to 16 the span
// is 6, so the start is 7 days back, March 3 at midnight, and the end is the last millisecond of
// March 9. A single day gives the day before.
std::pair<QDateTime, QDateTime> ReportLoad::previousPeriod(const QDateTime& from,
                                                           const QDateTime& to) {
    const qint64 span = from.date().daysTo(to.date());
    const QDateTime start(from.date().addDays(-(span + 1)), QTime(0, 0));
    return {start, QDateTime(from.date(), QTime(0, 0)).addMSecs(-1)};
}

ReportData ReportLoad::run(AppExec& db, const ReportQuery& query) {
    const ReportRepository reports(&db);
    const QDateTime& from = query.from;
    const QDateTime& to = query.to;
    ReportData data;
    // One report supplies the summary and several groupings. Its lists are moved out piece by
    // piece, some of them further down, so a moved list must not be read from `sales` again.
    SalesReport sales = reports.salesReport(from, to);
    data.summary = sales.summary;
    data.byProduct = std::move(sales.byProduct);
    data.byCategory = std::move(sales.byCategory);
    data.bySeller = reports.bySeller(from, to);
    data.salesBookTotals = reports.salesBookTotals(from, to);
    data.taxSummary = ReportRepository::taxSummaryOf(data.salesBookTotals);
    data.isv = reports.isvDeclaration(from, to, data.taxSummary);
    data.byPayment = reports.byPaymentMethod(from, to);
    data.inventory = reports.inventory();
    data.inventoryTotals = InventoryTotals::of(data.inventory);

    const auto [previousFrom, previousTo] = previousPeriod(from, to);
    data.previous = reports.summary(previousFrom, previousTo);

    // The chart follows its own range, chartDays and today, not the report's period.
    data.byDay = reports.salesByDay(query.chartDays, query.today);
    // Asked for by count, without the period, so these sales may fall outside it.
    data.recent = SaleRepository(&db).recentDetailed(kRecentSales);

    const ExpenseRepository expenses(&db);
    data.expensesTotal = expenses.totalForRange({from, to});
    data.expensesByCategory = expenses.byCategory({from, to});

    data.byBrand = std::move(sales.byBrand);
    data.profitByProduct = std::move(sales.profitByProduct);
    // The rows are capped at kBookRows; the book's totals come from a separate read that is given
    // no cap.
    data.salesBook = reports.salesBook(from, to, ReportData::kBookRows);
    data.purchasesBookTotals = reports.purchasesBookTotals(from, to);
    data.purchasesBook = reports.purchasesBook(from, to, ReportData::kBookRows);
    data.bySupplier = reports.purchasesBySupplier(from, to);
    data.byLocation = reports.inventoryByLocation();
    data.catalog = reports.catalog(ReportCatalogView::kShownRows);
    data.catalogSummary = reports.catalogSummary(ReportCatalogView::staleFrom(Clock::now()));

    data.promotions = PromotionRepository(&db).report(from, to);
    // Without the flag the read is skipped and the list keeps its default.
    if (query.shortages)
        data.shortages = TransferRepository(&db).shortages(from, to);
    data.realCost = RealCostRepository(&db).report(from, to);

    const RecipeRepository recipes(&db);
    data.ingredients = recipes.usage(from, to);
    // True with recipes but no usage in the period, and also with usage but no servings listed. It
    // reads data.ingredients, which has to be filled first.
    data.showIngredients = !recipes.servingsByProduct().isEmpty() || !data.ingredients.isEmpty();
    data.taxRate = BusinessRepository(&db).get().taxRate;
    return data;
}

QList<DayTotal> ReportLoad::days(AppExec& db, int days, const QDate& today) {
    return ReportRepository(&db).salesByDay(days, today);
}
