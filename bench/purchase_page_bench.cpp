// Registering a 100-line purchase from the purchases page on the
// 100,000-product company, on the company file and as a LAN register over
// loopback: from the press of the register button until the page has reset
// its form and reloaded its recent purchases. The purchase is stored on a
// worker; `ui_pause_ms` is the UI thread's longest hold meanwhile. The
// argument is how many of the lines had their sale price raised, written
// after the purchase.
#include "bench_catalogue.h"
#include "page_bench_main.h"
#include "process_events_until.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/purchases/purchase_payment_card.h"
#include "ui/purchases/purchases_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/multi_item_picker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProducts = 100'000;
constexpr int kLines = 100;

std::unique_ptr<SizedCompanies> sized;

// The lines as the picker hands them, at a cost that never jumps, since the
// catalogue's costs are not remembered.
QList<PickedRow> hundredRows() {
    QList<PickedRow> rows;
    for (int line = 0; line < kLines; ++line) {
        const int i = (line * 97) % kProducts;
        const QString code = BenchCatalogue::productCode(i);
        rows << PickedRow{i + 1, code, code, static_cast<double>(1 + line % 5),
                          BenchCatalogue::price(i) * 0.7};
    }
    return rows;
}

void registerFromThePage(benchmark::State& state) {
    const auto raised = static_cast<int>(state.range(0));
    PurchasesPage page;
    page.resize(1366, 768);
    page.show();
    processEventsUntil([&page] { return page.isVisible(); });
    double longestPause = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PurchaseEntry& entry = page.entry();
        entry.append(hundredRows());
        if (raised > 0) {
            QList<int> lines;
            for (int line = 0; line < raised; ++line)
                lines << line;
            entry.acceptRaise(entry.raise(lines, 40));
        }
        page.redraw();
        // The 100 lines are laid out and drawn before the press.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        state.ResumeTiming();

        UiHeartbeat heartbeat;
        const auto start = Clock::now();
        page.paymentCard()->registerButton()->click();
        if (!processEventsUntil([&page] { return !page.saving() && page.entry().isEmpty(); })) {
            state.SkipWithError("the purchase never came back");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        longestPause = std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
    }
    state.counters["ui_pause_ms"] = longestPause;
}

void BM_PageRegister(benchmark::State& state) {
    sized->open(kProducts);
    registerFromThePage(state);
}
void BM_LanPageRegister(benchmark::State& state) {
    sized->open(kProducts);
    LanCompany lan;
    registerFromThePage(state);
}

BENCHMARK(BM_PageRegister)
    ->Arg(0)
    ->Arg(kLines)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageRegister)
    ->Arg(0)
    ->Arg(kLines)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runPageBenchmarks(argc, argv, sized);
}
