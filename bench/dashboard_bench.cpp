// The dashboard on the report benchmark company (100,000 products, 200,000
// sales over two years: `BenchReportCompany`), on the company file and as a
// LAN register over loopback: its figures as the load job reads them, the
// month's findings, and a reload (figures, then findings) from the call until
// both are painted, with the UI thread's longest hold meanwhile
// (`ui_pause_ms`).
#include "bench_company.h"
#include "bench_report_company.h"
#include "core/clock.h"
#include "data/company/local_db.h"
#include "page_bench_main.h"
#include "process_events_until.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/dashboard/dashboard_load.h"
#include "ui/dashboard/dashboard_page.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;
constexpr int kChartDays = 7;

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// lan 0: the file, 1: a register.
void BM_Figures(benchmark::State& state) {
    std::optional<LanCompany> lan;
    if (state.range(0) != 0)
        lan.emplace();
    AppExec& db = LocalDb::instance().database();
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        benchmark::DoNotOptimize(DashboardLoad::figures(db, kChartDays, Clock::now()));
        state.SetIterationTime(secondsSince(start));
    }
}

void BM_Alertas(benchmark::State& state) {
    std::optional<LanCompany> lan;
    if (state.range(0) != 0)
        lan.emplace();
    AppExec& db = LocalDb::instance().database();
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        benchmark::DoNotOptimize(DashboardLoad::alertas(db, Clock::now()));
        state.SetIterationTime(secondsSince(start));
    }
}

void BM_ReloadToPainted(benchmark::State& state) {
    std::optional<LanCompany> lan;
    if (state.range(0) != 0)
        lan.emplace();
    QWidget host;
    host.resize(1366, 768);
    auto* page = new DashboardPage({}, &host);
    page->resize(host.size());
    host.show();
    if (!processEventsUntil([page] { return !page->state().loading(); })) {
        state.SkipWithError("the page never loaded");
        return;
    }
    double longestPause = 0;
    for (auto _ : state) {
        // A reload changes the page twice: the figures, then the findings
        // (whether they found alarms or not).
        UiHeartbeat heartbeat;
        const auto start = SteadyClock::now();
        int changes = 0;
        const auto counter = QObject::connect(&page->state(), &DashboardPageState::changed,
                                              [&changes] { ++changes; });
        page->reload();
        if (!processEventsUntil([&changes] { return changes >= 2; })) {
            state.SkipWithError("the reload never ended");
            return;
        }
        host.repaint();
        state.SetIterationTime(secondsSince(start));
        QObject::disconnect(counter);
        longestPause = std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
    }
    state.counters["ui_pause_ms"] = longestPause;
}

void lanArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgName("lan")->DenseRange(0, 1)->Iterations(2)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_Figures)->Apply(lanArgs);
BENCHMARK(BM_Alertas)->Apply(lanArgs);
BENCHMARK(BM_ReloadToPainted)->Apply(lanArgs);

}  // namespace

int main(int argc, char** argv) {
    return runReportPageBenchmarks(argc, argv, kProducts, kSales);
}
