// The bulk price change on the 100,000-product company: the preview of
// + 10 % on every product, and writing those new prices in one transaction.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "data/catalogue/price_update_service.h"
#include "data/company/local_db.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100'000;

QList<PriceUpdateService::PreviewRow> previewTenPercent() {
    return PriceUpdateService::instance().preview(LocalDb::instance().database(), PriceField::price,
                                                  PriceMode::increasePercent, PriceRounding::none,
                                                  {}, 10);
}

void BM_PreviewTenPercent(benchmark::State& state) {
    qsizetype listed = 0;
    for (auto _ : state) {
        listed = previewTenPercent().size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["products"] = static_cast<double>(listed);
}
BENCHMARK(BM_PreviewTenPercent)->Unit(benchmark::kMillisecond);

// Writes the same previewed values each time, so every run changes as many rows.
void BM_ApplyTenPercent(benchmark::State& state) {
    const QList<PriceUpdateService::PreviewRow> rows = previewTenPercent();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PriceUpdateService::instance().apply(
            LocalDb::instance().database(), QStringLiteral("Todos"), PriceField::price, rows,
            QStringLiteral("bench")));
    }
    state.counters["products"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ApplyTenPercent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    BenchCatalogue::seed(company.open(), kProducts);
    return BenchCompany::run(argc, argv);
}
