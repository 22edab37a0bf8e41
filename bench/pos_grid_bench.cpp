// The selling page on a 100,000-product company with 200 promotions cached:
// from one keystroke in the search box to the filtered grid with its cards
// built and painted. The text grows a letter at a time and shrinks back, as a
// cashier types and corrects; p95_ms is the 95th percentile of the keystrokes.
#include "bench_company.h"
#include "bench_promotions.h"
#include "cashier_keystrokes.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/promotions.h"
#include "selling/selling_session.h"
#include "silent_pos_prompts.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/inputs/app_search_field.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kProducts = 100'000;

void BM_KeystrokeToGrid(benchmark::State& state) {
    PosScreen screen;
    screen.resize(1366, 768);
    screen.show();
    while (screen.session().loading())
        QApplication::processEvents();
    QApplication::processEvents();
    const QStringList texts = cashierKeystrokes();
    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        const QString text = texts.at(n++);
        const auto start = std::chrono::steady_clock::now();
        screen.searchBox()->setText(text);
        QApplication::processEvents();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.counters["p95_ms"] = percentile95(times);
}

BENCHMARK(BM_KeystrokeToGrid)
    ->Iterations(static_cast<benchmark::IterationCount>(cashierKeystrokes().size()))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    BenchCatalogue::seed(company.open(), kProducts);
    seedPromotions();
    Promotions::load();
    RegisterRepository().open(std::nullopt, QString(), 0);
    return BenchCompany::run(argc, argv);
}
