// The finance reads on a company of 100,000 products: the commission
// settlement of ten sellers over a year of 200,000 sales in two (about
// 600,000 lines, some in boxes of 12, one sale in 40 voided, one in 100
// partly returned) and the expenses list of 50,000 expenses; on the company
// file and as a LAN register over loopback, beside sqlite3 alone (for the
// settlement, the same sums for all sellers at once).
#include "bare_reads.h"
#include "bench_company.h"
#include "bench_sales.h"
#include "commission_sellers.h"
#include "data/finance/commission_repository.h"
#include "data/finance/expense_repository.h"
#include "sized_companies.h"
#include "support/lan_company.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;
constexpr int kExpenses = 50'000;

const QDateTime& kLast = CommissionSellers::kLast;
const QDateTime& kYearFrom = CommissionSellers::kYearFrom;
const QDateTime& kYearTo = CommissionSellers::kYearTo;

// A year of expenses at even steps, in nine categories.
void seedExpenses(AppDb& db) {
    // The recursive n yields 0 to 49,999, each placed i * 365.0 / 50,000 days before kLast, so row
    // 0 falls on kLast itself and neighbours are about 10.5 minutes apart. The factor is a real so
    // that the division keeps its fraction. c numbers the categories from 0 in id order, and the
    // join on the remainder deals them out in turn: with nine, row 10 gets number 1. With no
    // categories the join matches nothing and no row is inserted.
    db.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1), "
            "c AS (SELECT name, row_number() OVER (ORDER BY id) - 1 AS k FROM expense_categories) "
            "INSERT INTO expenses (date, category, description, amount, method, supplier_name, "
            "reference) "
            "SELECT strftime('%Y-%m-%dT%H:%M:%f', julianday(?2) - i * 365.0 / ?1), "
            "c.name, "
            "'Gasto ' || i, (i % 500) + 0.25, 'Efectivo', 'Proveedor ' || (i % 300), "
            "'R-' || i FROM n JOIN c ON c.k = n.i % (SELECT COUNT(*) FROM c)"),
        {kExpenses, DateTimeText::isoLocal(kLast)});
}

// A default-constructed repository is made in each iteration, so its construction is part of the
// time. The size of the last result is kept as a counter, which shows how many rows the timing
// stands for.
void BM_Liquidation(benchmark::State& state) {
    qsizetype rows = 0;
    for (auto _ : state)
        rows = CommissionRepository().liquidation(kYearFrom, kYearTo).size();
    state.counters["rows"] = static_cast<double>(rows);
}
void BM_LanLiquidation(benchmark::State& state) {
    // Has to outlive the loop inside BM_Liquidation. It is built before that loop begins, so
    // setting it up is not counted in the time.
    LanCompany lan;
    BM_Liquidation(state);
}
void BM_BareLiquidation(benchmark::State& state) {
    // The first statement sums sales, the second returns, which count by the date of the return
    // and not of the sale. COUNT(DISTINCT) is needed because the join repeats a sale for each of
    // its lines. Cost is in base units: 2 boxes of 12 at a cost of 5 come to 120. The LEFT JOIN
    // keeps lines whose product has no row, at cost 0. The period is written out as text, so a
    // change to kYearFrom or kYearTo must be repeated here.
    measureBareReads(
        state, {"SELECT s.user_id, COUNT(DISTINCT s.id), COALESCE(SUM(si.total - si.tax), 0), "
                "COALESCE(SUM(si.qty * COALESCE(si.unit_factor, 1) * COALESCE(p.cost, 0)), 0) "
                "FROM sales s JOIN sale_items si ON si.sale_id = s.id "
                "LEFT JOIN products p ON p.id = si.product_id "
                "WHERE s.voided_at = '' AND s.date >= '2025-07-01T00:00:00.000' "
                "AND s.date <= '2026-06-30T23:59:59.999' GROUP BY s.user_id",
                "SELECT s.user_id, COALESCE(SUM(ri.total), 0), "
                "COALESCE(SUM(ri.qty * COALESCE(ri.unit_factor, 1) * COALESCE(p.cost, 0)), 0) "
                "FROM returns r JOIN return_items ri ON ri.return_id = r.id "
                "JOIN sales s ON s.id = r.sale_id LEFT JOIN products p ON p.id = ri.product_id "
                "WHERE s.voided_at = '' AND r.date >= '2025-07-01T00:00:00.000' "
                "AND r.date <= '2026-06-30T23:59:59.999' GROUP BY s.user_id"});
}

void BM_ListExpenses(benchmark::State& state) {
    qsizetype rows = 0;
    for (auto _ : state)
        rows = ExpenseRepository().list().size();
    state.counters["rows"] = static_cast<double>(rows);
}
void BM_LanListExpenses(benchmark::State& state) {
    LanCompany lan;
    BM_ListExpenses(state);
}
void BM_BareListExpenses(benchmark::State& state) {
    // The order by date and then id gives expenses with the same date a fixed sequence.
    measureBareReads(state, {"SELECT * FROM expenses ORDER BY date DESC, id DESC"});
}

BENCHMARK(BM_Liquidation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanLiquidation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLiquidation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListExpenses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanListExpenses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListExpenses)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    AppDb& db = LocalDb::instance().database();
    // All the data is written before the benchmarks run, so both the local and the LAN ones read
    // the same rows.
    BenchSales::seed(db, kSales, kProducts, kLast);
    CommissionSellers::shape(db);
    seedExpenses(db);
    return BenchCompany::run(argc, argv);
}
