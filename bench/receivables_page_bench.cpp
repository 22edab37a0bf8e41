// The receivables page on two years of sales (200,000) of which 10,000 are on
// credit, with 5,000 late charges: from a new page to its list shown (the
// credit sales are read by a job off the UI thread), with the UI thread's
// longest pause meanwhile; and from a keystroke in its search to the list
// filtered (p95_ms), the rows held in memory. On the company file and as a
// LAN register over loopback.
#include "bench_company.h"
#include "bench_credit_sales.h"
#include "bench_sales.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "data/company/local_db.h"
#include "process_events_until.h"
#include "silent_pos_prompts.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/receivables/receivables_page.h"
#include "ui/shared/lists/app_data_list.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;
constexpr int kChargeEvery = 40;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Opened {
    double ms;
    std::chrono::milliseconds longestPause;
    qsizetype rows;
    std::vector<double> keystrokes;
};

// A new page until its list shows the credit sales; then each text typed into
// its search until the list is redrawn. None when the rows never arrive.
std::optional<Opened> openPage(const QStringList& typed = {}) {
    const auto start = std::chrono::steady_clock::now();
    UiHeartbeat heartbeat;
    ReceivablesPage page;
    page.resize(1366, 768);
    page.show();
    if (!processEventsUntil([&page] { return !page.loading() || page.failed(); }) || page.failed())
        return std::nullopt;
    Opened opened{msSince(start), heartbeat.longestHold(), page.rows().size(), {}};
    for (const QString& text : typed) {
        const auto keyStart = std::chrono::steady_clock::now();
        page.searchField()->setText(text);
        QApplication::processEvents();
        opened.keystrokes.push_back(msSince(keyStart));
    }
    return opened;
}

void pageLoad(benchmark::State& state) {
    std::chrono::milliseconds longestPause{0};
    qsizetype rows = 0;
    for (auto _ : state) {
        const std::optional<Opened> opened = openPage();
        if (!opened) {
            state.SkipWithError("the credit sales never arrived");
            return;
        }
        state.SetIterationTime(opened->ms / 1000);
        longestPause = std::max(longestPause, opened->longestPause);
        rows = opened->rows;
    }
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
    state.counters["rows"] = static_cast<double>(rows);
}

void keystrokeInSearch(benchmark::State& state) {
    const QStringList texts = {QStringLiteral("c"),
                               QStringLiteral("cl"),
                               QStringLiteral("cliente 4"),
                               QStringLiteral("cliente 42"),
                               QStringLiteral("v-"),
                               QStringLiteral("zz"),
                               QString()};
    std::vector<double> times;
    for (auto _ : state) {
        const std::optional<Opened> opened = openPage(texts);
        if (!opened) {
            state.SkipWithError("the credit sales never arrived");
            return;
        }
        times.insert(times.end(), opened->keystrokes.begin(), opened->keystrokes.end());
        state.SetIterationTime(opened->ms / 1000);
    }
    state.counters["p95_ms"] = percentile95(times);
}

void BM_PageLoad(benchmark::State& state) {
    pageLoad(state);
}
void BM_LanPageLoad(benchmark::State& state) {
    LanCompany lan;
    pageLoad(state);
}
void BM_KeystrokeInSearch(benchmark::State& state) {
    keystrokeInSearch(state);
}
void BM_LanKeystrokeInSearch(benchmark::State& state) {
    LanCompany lan;
    keystrokeInSearch(state);
}

BENCHMARK(BM_PageLoad)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageLoad)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInSearch)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanKeystrokeInSearch)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    AppPaths::useCompanyDb(LocalDb::instance().filePath());
    AppDb& db = LocalDb::instance().database();
    BenchSales::seed(db, kSales, kProducts, Clock::now().addSecs(-60));
    BenchCreditSales::putOnCredit(db, kChargeEvery);
    return BenchCompany::run(argc, argv);
}
