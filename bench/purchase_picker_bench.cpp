// Opening the product picker of the purchases page on 20,000, 50,000 and
// 100,000 products, on the company file and as a LAN register over loopback:
// from the tap until the picker shows, the catalogue read on a worker.
// `ui_pause_ms` is the UI thread's longest hold meanwhile. Beside it the
// picker alone over a catalogue already read, and the same two reads (the
// catalogue, the products with presentations) through sqlite3 alone.
#include "bare_reads.h"
#include "data/catalogue/product_repository.h"
#include "data/models/product.h"
#include "page_bench_main.h"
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
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kLastBeat = 12ms;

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

// Runs `open` once an iteration and times it until a picker shows; `done`
// says when the iteration's work has ended after the picker was closed.
void timeUntilPickerShows(benchmark::State& state, const std::function<void()>& open,
                          const std::function<bool()>& done) {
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
            // The heartbeat beats every 5 ms: one more beat counts the
            // picker's own build in the pause.
            QTimer::singleShot(kLastBeat, picker, [&, picker] {
                longestPause =
                    std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
                shown = true;
                picker->reject();
            });
        });
        watch.start();
        open();
        if (!processEventsUntil([&] { return shown && done(); })) {
            state.SkipWithError("the picker never showed");
            return;
        }
    }
    state.counters["ui_pause_ms"] = longestPause;
}

// The items card's "Agregar productos": the catalogue read on a worker, then the picker.
void openPicker(benchmark::State& state) {
    PurchaseEntry entry;
    QWidget host;
    host.resize(1366, 768);
    auto* card = new PurchaseItemsCard(entry, &host);
    card->resize(host.size());
    host.show();
    processEventsUntil([&host] { return host.isVisible(); });
    timeUntilPickerShows(
        state, [card] { card->addProducts(); }, [card] { return !card->busyBar()->isVisible(); });
}

// The picker alone over a catalogue already read: what the UI thread spends
// building and showing it.
void buildPicker(benchmark::State& state) {
    QList<PickerProduct> products;
    for (const Product& product : ProductRepository().all())
        products.append(PickerProduct::of(product));
    QWidget host;
    host.resize(1366, 768);
    host.show();
    processEventsUntil([&host] { return host.isVisible(); });
    timeUntilPickerShows(
        state,
        [&] {
            MultiItemPicker::pick(&host, products, {}, {},
                                  [](const PickerProduct& product) { return product.cost; });
        },
        [] { return true; });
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
void BM_PickerBuild(benchmark::State& state) {
    sized->open(static_cast<int>(state.range(0)));
    buildPicker(state);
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
BENCHMARK(BM_PickerBuild)
    ->Arg(20'000)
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
    return runPageBenchmarks(argc, argv, sized);
}
