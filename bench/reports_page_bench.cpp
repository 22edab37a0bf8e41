// The reports page on the report benchmark company (100,000 products,
// 200,000 sales over two years, 5,000 purchases, a year of losses and
// transfers: `BenchReportCompany`), on the company file and as a LAN
// register over loopback: the page's whole load routine for "Este mes" and
// "Este año", as its job runs it, and the time from a tap on the chip
// "Este año" until the summary is painted, with the UI thread's longest hold
// meanwhile (`ui_pause_ms`).
#include "bench_company.h"
#include "bench_report_company.h"
#include "core/clock.h"
#include "data/company/local_db.h"
#include "page_bench_main.h"
#include "process_events_until.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/reports/report_load.h"
#include "ui/reports/report_summary_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/inputs/app_chip.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

ReportQuery queryFor(ReportRange range) {
    const auto [from, to] = ReportsPageState::presetDays(range, Clock::today());
    return {QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(23, 59, 59, 999)), 7, Clock::today(),
            true};
}

// range 0: "Este mes", 1: "Este año"; lan 0: the file, 1: a register.
void BM_LoadRoutine(benchmark::State& state) {
    const ReportQuery query = queryFor(state.range(0) == 0 ? ReportRange::mes : ReportRange::anio);
    std::optional<LanCompany> lan;
    if (state.range(1) != 0)
        lan.emplace();
    AppExec& db = LocalDb::instance().database();
    qint64 rows = 0;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        const ReportData data = ReportLoad::run(db, query);
        state.SetIterationTime(secondsSince(start));
        rows = data.byProduct.size() + data.catalog.size() + data.salesBook.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_ChipToPaintedSummary(benchmark::State& state) {
    std::optional<LanCompany> lan;
    if (state.range(0) != 0)
        lan.emplace();
    QWidget host;
    host.resize(1366, 768);
    auto* page = new ReportsPage({}, &host);
    page->resize(host.size());
    host.show();
    if (!processEventsUntil([page] { return !page->state().loading(); })) {
        state.SkipWithError("the page never loaded");
        return;
    }
    double longestPause = 0;
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        const auto start = SteadyClock::now();
        page->rangeChip(ReportRange::anio)->click();
        if (!processEventsUntil(
                [page] { return !page->state().loading() && page->summaryView() != nullptr; })) {
            state.SkipWithError("the summary never showed");
            return;
        }
        host.repaint();
        state.SetIterationTime(secondsSince(start));
        longestPause = std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
    }
    state.counters["ui_pause_ms"] = longestPause;
}

void routineArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"year", "lan"});
    for (const int range : {0, 1})
        for (const int lan : {0, 1})
            bench->Args({range, lan});
    bench->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadRoutine)->Apply(routineArgs);
BENCHMARK(BM_ChipToPaintedSummary)
    ->ArgName("lan")
    ->DenseRange(0, 1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runReportPageBenchmarks(argc, argv, kProducts, kSales);
}
