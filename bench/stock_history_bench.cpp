// The stock history page on a 100,000-product company: from a new page to
// the product search dialog showing its first rows (the catalogue is read by
// a job off the UI thread), with the UI thread's longest pause meanwhile; and
// from a keystroke in that dialog to its rows filtered (p95_ms), the terms
// scanning the whole catalogue held in memory. On the company file and as a
// LAN register over loopback.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "core/app_paths.h"
#include "data/company/local_db.h"
#include "process_events_until.h"
#include "silent_pos_prompts.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/stock_history/product_search_dialog.h"
#include "ui/stock_history/stock_history_page.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

constexpr int kProducts = 100'000;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

ProductSearchDialog* openDialog() {
    return qobject_cast<ProductSearchDialog*>(QApplication::activeModalWidget());
}

struct Opened {
    double ms;
    std::chrono::milliseconds longestPause;
    std::vector<double> keystrokes;
};

// A new page until the search dialog shows rows; then, when asked, each text
// typed into the dialog until its rows are redrawn. None when it never gets there.
std::optional<Opened> openToFirstRows(const QStringList& typed = {}) {
    const auto start = std::chrono::steady_clock::now();
    UiHeartbeat heartbeat;
    StockHistoryPage page;
    page.resize(1366, 768);
    page.show();
    if (!processEventsUntil([&page] { return !page.loading(); }))
        return std::nullopt;
    std::optional<Opened> opened;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ProductSearchDialog* dialog = openDialog();
        if (!dialog || !dialog->isVisible() || dialog->matchRows().isEmpty() || opened)
            return;
        opened = Opened{msSince(start), heartbeat.longestHold(), {}};
        for (const QString& text : typed) {
            const auto keyStart = std::chrono::steady_clock::now();
            dialog->search()->setText(text);
            QApplication::processEvents();
            opened->keystrokes.push_back(msSince(keyStart));
        }
        dialog->reject();
    });
    watch.start(0);
    page.pickProduct();
    return opened;
}

void pageToSearchRows(benchmark::State& state) {
    std::chrono::milliseconds longestPause{0};
    for (auto _ : state) {
        const std::optional<Opened> opened = openToFirstRows();
        if (!opened) {
            state.SkipWithError("the catalogue never arrived");
            return;
        }
        state.SetIterationTime(opened->ms / 1000);
        longestPause = std::max(longestPause, opened->longestPause);
    }
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
}

void keystrokeInSearch(benchmark::State& state) {
    const QStringList texts = {QStringLiteral("p"),
                               QStringLiteral("pr"),
                               QStringLiteral("pro"),
                               QStringLiteral("producto 9"),
                               QStringLiteral("producto 99"),
                               QStringLiteral("zz, yy"),
                               QStringLiteral("martillo, 1/2, truper")};
    std::vector<double> times;
    for (auto _ : state) {
        const std::optional<Opened> opened = openToFirstRows(texts);
        if (!opened) {
            state.SkipWithError("the catalogue never arrived");
            return;
        }
        times.insert(times.end(), opened->keystrokes.begin(), opened->keystrokes.end());
        state.SetIterationTime(opened->ms / 1000);
    }
    state.counters["p95_ms"] = percentile95(times);
}

void BM_PageToSearchRows(benchmark::State& state) {
    pageToSearchRows(state);
}

void BM_LanPageToSearchRows(benchmark::State& state) {
    LanCompany lan;
    pageToSearchRows(state);
}

void BM_KeystrokeInSearch(benchmark::State& state) {
    keystrokeInSearch(state);
}

BENCHMARK(BM_PageToSearchRows)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageToSearchRows)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInSearch)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    AppDb& db = company.open();
    AppPaths::useCompanyDb(LocalDb::instance().filePath());
    BenchCatalogue::seed(db, kProducts);
    return BenchCompany::run(argc, argv);
}
