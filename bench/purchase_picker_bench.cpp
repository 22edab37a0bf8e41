// Opening the product picker of the purchases page on 20,000, 50,000 and
// 100,000 products, on the company file and as a LAN register over loopback:
// from the tap until the picker shows, the catalogue read on a worker.
// `ui_pause_ms` is the UI thread's longest hold meanwhile. Beside it the same
// two reads (the catalogue, the products with presentations) through sqlite3 alone.
#include "bare_reads.h"
#include "bench_company.h"
#include "process_events_until.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/purchases/purchase_entry.h"
#include "ui/purchases/purchase_items_card.h"
#include "ui/shared/dialogs/multi_item_picker.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::unique_ptr<SizedCompanies> sized;

MultiItemPicker* shownPicker() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* picker = qobject_cast<MultiItemPicker*>(widget); picker && picker->isVisible())
            return picker;
    return nullptr;
}

void openPicker(benchmark::State& state) {
    PurchaseEntry entry;
    QWidget host;
    host.resize(1366, 768);
    auto* card = new PurchaseItemsCard(entry, &host);
    card->resize(host.size());
    host.show();
    processEventsUntil([&host] { return host.isVisible(); });
    double longestPause = 0;
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        bool shown = false;
        const auto start = Clock::now();
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            MultiItemPicker* picker = shownPicker();
            if (!picker)
                return;
            watch.stop();
            state.SetIterationTime(msSince(start) / 1000);
            longestPause =
                std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
            shown = true;
            picker->reject();
        });
        watch.start();
        card->addProducts();
        if (!processEventsUntil([&] { return shown && !card->busyBar()->isVisible(); })) {
            state.SkipWithError("the picker never showed");
            return;
        }
    }
    state.counters["ui_pause_ms"] = longestPause;
}

void BM_OpenPicker(benchmark::State& state) {
    sized->open(static_cast<int>(state.range(0)));
    openPicker(state);
}
void BM_LanOpenPicker(benchmark::State& state) {
    sized->open(static_cast<int>(state.range(0)));
    LanCompany lan;
    openPicker(state);
}
void BM_BarePickerReads(benchmark::State& state) {
    sized->open(static_cast<int>(state.range(0)));
    measureBareReads(state, {"SELECT * FROM products ORDER BY category, name, id",
                             "SELECT DISTINCT product_id FROM product_units"});
}

BENCHMARK(BM_OpenPicker)
    ->Arg(20'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanOpenPicker)
    ->Arg(20'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePickerReads)
    ->Arg(20'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    sized = std::make_unique<SizedCompanies>(company.folder());
    const int result = BenchCompany::run(argc, argv);
    sized.reset();
    return result;
}
