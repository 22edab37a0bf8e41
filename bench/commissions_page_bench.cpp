// The commissions page on a company of 100,000 products with a year of
// 200,000 sales in two among ten sellers (as the finance benchmark settles
// them): from a new range to the table of that range on screen, the
// settlement on a worker, with the UI thread's longest pause meanwhile; on
// the company file and as a LAN register over loopback, beside sqlite3 alone
// running the same two statements for each seller.
#include "bare_reads.h"
#include "bench_company.h"
#include "bench_sales.h"
#include "commission_sellers.h"
#include "process_events_until.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/commissions/commissions_page.h"
#include "ui/shared/lists/app_data_list.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;

using SteadyClock = std::chrono::steady_clock;

qint64 firstSeller = 0;

double msSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Each pass asks for the year anew, after a day of it, so every answer is
// a new table.
void rangeToTable(benchmark::State& state) {
    const QDate yearFrom = CommissionSellers::kYearFrom.date();
    const QDate yearTo = CommissionSellers::kYearTo.date();
    CommissionsPage page;
    page.resize(1366, 768);
    page.show();
    processEventsUntil([&page] { return page.settled() && !page.loading(); });
    std::chrono::milliseconds longestPause{0};
    for (auto _ : state) {
        page.setRange(yearTo, yearTo);
        processEventsUntil([&page] { return page.settled(); });
        UiHeartbeat heartbeat;
        const auto start = SteadyClock::now();
        page.setRange(yearFrom, yearTo);
        processEventsUntil([&page] { return page.settled(); });
        state.SetIterationTime(msSince(start) / 1000);
        longestPause = std::max(longestPause, heartbeat.longestHold());
    }
    state.counters["sellers"] = static_cast<double>(page.list()->rows().size());
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
}

// The settlement's two statements for each seller, the year written in.
std::vector<std::string> perSellerStatements() {
    const std::string from = "'2025-07-01T00:00:00.000'";
    const std::string to = "'2026-06-30T23:59:59.999'";
    std::vector<std::string> statements;
    for (int i = 0; i < CommissionSellers::kSellers; ++i) {
        const std::string seller = std::to_string(firstSeller + i);
        statements.push_back(
            "SELECT COUNT(DISTINCT s.id), COALESCE(SUM(si.total - si.tax), 0), "
            "COALESCE(SUM(si.qty * COALESCE(si.unit_factor, 1) * COALESCE(p.cost, 0)), 0) "
            "FROM sales s JOIN sale_items si ON si.sale_id = s.id "
            "LEFT JOIN products p ON p.id = si.product_id WHERE s.user_id = " +
            seller + " AND s.voided_at = '' AND s.date >= " + from + " AND s.date <= " + to);
        statements.push_back(
            "SELECT COALESCE(SUM(ri.total), 0), "
            "COALESCE(SUM(ri.qty * COALESCE(ri.unit_factor, 1) * COALESCE(p.cost, 0)), 0) "
            "FROM returns r JOIN return_items ri ON ri.return_id = r.id "
            "JOIN sales s ON s.id = r.sale_id LEFT JOIN products p ON p.id = ri.product_id "
            "WHERE +s.user_id = " +
            seller + " AND s.voided_at = '' AND r.date >= " + from + " AND r.date <= " + to);
    }
    return statements;
}

void BM_RangeToTable(benchmark::State& state) {
    rangeToTable(state);
}
void BM_LanRangeToTable(benchmark::State& state) {
    LanCompany lan;
    rangeToTable(state);
}
void BM_BareTwoStatementsPerSeller(benchmark::State& state) {
    measureBareReads(state, perSellerStatements());
}

BENCHMARK(BM_RangeToTable)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanRangeToTable)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTwoStatementsPerSeller)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    AppDb& db = LocalDb::instance().database();
    BenchSales::seed(db, kSales, kProducts, CommissionSellers::kLast);
    firstSeller = CommissionSellers::shape(db);
    return BenchCompany::run(argc, argv);
}
