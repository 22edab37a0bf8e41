// The stock and profit tabs of the reports page on the report benchmark
// company (100,000 products, 200,000 sales: `BenchReportCompany`): from a tap
// on the tab of the inventory, the catalogue or the profit by product, with
// "Este año" loaded, until its view is painted, with the UI thread's longest
// hold meanwhile (`ui_pause_ms`); and the reads of the two whole-catalogue
// lists those views draw from, on the company file and as a LAN register
// over loopback, beside the same statements through sqlite3 alone.
#include "bare_reads.h"
#include "bench_company.h"
#include "bench_report_company.h"
#include "core/clock.h"
#include "data/company/local_db.h"
#include "data/reports/report_repository.h"
#include "page_bench_main.h"
#include "process_events_until.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_tab_row.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;

const char* const kInventorySql =
    "SELECT code, name, category, stock, cost, price FROM products ORDER BY stock * cost DESC";
const char* const kCatalogSql =
    "SELECT p.code AS code, p.name AS name, p.category AS category, p.brand AS brand, "
    "p.location AS location, p.unit AS unit, p.cost AS cost, p.price AS price, "
    "p.stock AS stock, p.min_stock AS min_stock, p.exempt AS exempt, p.type AS type, "
    "(SELECT s.date FROM sales s WHERE s.id = (SELECT MAX(si.sale_id) FROM sale_items si "
    "WHERE si.code = p.code)) AS last_sale FROM products p ORDER BY p.category, p.name";

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// view 0: "inventario", 1: "catalogo", 2: "utilidad".
QString tabKey(int64_t view) {
    static const QString keys[] = {QStringLiteral("inventario"), QStringLiteral("catalogo"),
                                   QStringLiteral("utilidad")};
    return keys[view];
}

int tabIndex(ReportsPage& page, const QString& key) {
    const QList<ReportTab> tabs = page.state().tabs();
    for (qsizetype i = 0; i < tabs.size(); ++i)
        if (tabs[i].key == key)
            return static_cast<int>(i);
    return -1;
}

void BM_TabToPaintedView(benchmark::State& state) {
    QWidget host;
    host.resize(1366, 768);
    auto* page = new ReportsPage({}, &host);
    page->resize(host.size());
    host.show();
    if (!processEventsUntil([page] { return !page->state().loading(); })) {
        state.SkipWithError("the page never loaded");
        return;
    }
    page->rangeChip(ReportRange::anio)->click();
    if (!processEventsUntil([page] { return !page->state().loading(); })) {
        state.SkipWithError("the year never loaded");
        return;
    }
    const int target = tabIndex(*page, tabKey(state.range(0)));
    const int away = tabIndex(*page, QStringLiteral("gastos"));
    double longestPause = 0;
    for (auto _ : state) {
        page->tabButtons().at(away)->click();
        processEventsUntil([page, away] { return page->state().shownTab() == away; });
        QCoreApplication::processEvents();
        UiHeartbeat heartbeat;
        const auto start = SteadyClock::now();
        page->tabButtons().at(target)->click();
        QCoreApplication::processEvents();
        host.repaint();
        state.SetIterationTime(secondsSince(start));
        longestPause = std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
    }
    state.counters["ui_pause_ms"] = longestPause;
}

// list 0: the inventory, 1: the catalogue; lan 0: the file, 1: a register.
void BM_ReadList(benchmark::State& state) {
    std::optional<LanCompany> lan;
    if (state.range(1) != 0)
        lan.emplace();
    const ReportRepository reports;
    qint64 rows = 0;
    for (auto _ : state)
        rows = state.range(0) == 0 ? reports.inventory().size() : reports.catalog().size();
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_BareList(benchmark::State& state) {
    measureBareReads(state, {state.range(0) == 0 ? kInventorySql : kCatalogSql});
}

BENCHMARK(BM_TabToPaintedView)
    ->ArgName("view")
    ->DenseRange(0, 2)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadList)
    ->ArgNames({"list", "lan"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareList)
    ->ArgName("list")
    ->DenseRange(0, 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runReportPageBenchmarks(argc, argv, kProducts, kSales);
}
