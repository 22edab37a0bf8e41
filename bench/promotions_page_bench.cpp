// The promotions pages on a 100,000-product company with 300 promotions and
// 40 combos, on the company file and as a LAN register over loopback: the
// page's read (the list, the price levels' names and the till's cache),
// beside the same reads through sqlite3 alone; opening the editor of a
// 10-product combo until its products are read; and a keystroke in "Agregar
// al combo" until its matches show.
#include "bare_reads.h"
#include "bench_company.h"
#include "bench_promotion_mix.h"
#include "process_events_until.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "ui/promotions/promotion_dialog.h"
#include "ui/promotions/promotion_product_dialog.h"
#include "ui/promotions/promotions_page.h"
#include "ui/shared/inputs/app_search_field.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kProducts = 100'000;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void pageLoad(benchmark::State& state) {
    PromotionsPage page;
    for (auto _ : state)
        page.load();
    state.counters["promotions"] = static_cast<double>(page.promotions().size());
}

// The page's reads: the list, the price levels' names, and the till's cache.
const std::initializer_list<const char*> kPromotionReads = {
    "SELECT * FROM promotions ORDER BY active DESC, id DESC",
    "SELECT * FROM business WHERE id = 1 LIMIT 1",
    "SELECT * FROM promotions ORDER BY active DESC, id DESC",
    "SELECT promo_id, product_id, qty FROM promotion_items"};

// A combo of ten products spread over the catalogue.
Promotion tenProductCombo() {
    static const Promotion stored = [] {
        ComboSet items;
        for (int i = 0; i < 10; ++i)
            items.insert(1 + i * (kProducts / 10), 1);
        return PromotionRepository().save(
            Promotion({.name = QStringLiteral("Diez"), .kind = Promotion::kCombo, .value = 100}),
            items);
    }();
    return stored;
}

// From building the editor until its reads have arrived.
void editorOpening(benchmark::State& state) {
    const Promotion combo = tenProductCombo();
    QWidget context;
    context.resize(1366, 768);
    context.show();
    for (auto _ : state) {
        const auto start = Clock::now();
        PromotionDialog dialog(&context, combo);
        processEventsUntil([&dialog] { return !dialog.working(); });
        state.SetIterationTime(msSince(start) / 1000);
    }
}

// From setting the search text until the dialog shows its matches; another
// text first, so that each keystroke lists afresh.
void comboKeystroke(benchmark::State& state) {
    const QStringList texts = state.range(0) == 1
                                  ? QStringList{"a", "e", "o", "s", "r"}
                                  : QStringList{"arro", "café", "sula", "lido", "pan "};
    QWidget context;
    context.resize(1366, 768);
    context.show();
    PromotionProductDialog dialog(&context, QStringLiteral("Agregar al combo"),
                                  productLookupFromRepository(), {1, 2, 3});
    int next = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        dialog.search()->setText(QStringLiteral("zz"));
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        dialog.search()->setText(texts.at(next++ % texts.size()));
        QCoreApplication::processEvents();
        rows = dialog.matchRows().size();
        state.SetIterationTime(msSince(start) / 1000);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_PageLoad(benchmark::State& state) {
    pageLoad(state);
}
void BM_LanPageLoad(benchmark::State& state) {
    LanCompany lan;
    pageLoad(state);
}
void BM_BarePageReads(benchmark::State& state) {
    measureBareReads(state, kPromotionReads);
}
void BM_EditorOpening(benchmark::State& state) {
    editorOpening(state);
}
void BM_LanEditorOpening(benchmark::State& state) {
    LanCompany lan;
    editorOpening(state);
}
void BM_ComboKeystroke(benchmark::State& state) {
    comboKeystroke(state);
}
void BM_LanComboKeystroke(benchmark::State& state) {
    LanCompany lan;
    comboKeystroke(state);
}

BENCHMARK(BM_PageLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePageReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpening)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanEditorOpening)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComboKeystroke)
    ->ArgName("chars")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanComboKeystroke)
    ->ArgName("chars")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    seedPromotionMix(kProducts);
    return BenchCompany::run(argc, argv);
}
