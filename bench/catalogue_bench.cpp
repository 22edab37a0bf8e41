// Catalogue lookups on a 100,000-product company in a temporary folder:
// find by code, find by presentation code, name searches, and one sale line
// through the stock operation.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/company/local_db.h"
#include "data/models/product.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100'000;

QString codeOf(int i) {
    return BenchCatalogue::productCode(i);
}

// The second seed gives products the presentation codes that `BM_FindByPresentationCode` looks up.
void seedCatalogue(AppDb& db) {
    BenchCatalogue::seed(db, kProducts);
    BenchCatalogue::seedPresentations(db, kProducts);
}

void BM_FindByCode(benchmark::State& state) {
    ProductRepository repo;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(repo.findByCode(codeOf((i += 7919) % kProducts)));
    }
}
BENCHMARK(BM_FindByCode)->Unit(benchmark::kMicrosecond);

void BM_FindByPresentationCode(benchmark::State& state) {
    ProductUnitRepository repo;
    int i = 0;
    for (auto _ : state) {
        // The step is a multiple of `kEveryNthHasAPresentation`, and so is `kProducts`, so i stays
        // on products that have a presentation code. With one in five the step is 39,595 and i
        // goes 39,595, 79,190, 18,785; the 20,000 codes come up once each before one repeats.
        i = (i + 7919 * BenchCatalogue::kEveryNthHasAPresentation) % kProducts;
        benchmark::DoNotOptimize(repo.byCode(BenchCatalogue::presentationCode(i)));
    }
}
BENCHMARK(BM_FindByPresentationCode)->Unit(benchmark::kMicrosecond);

void BM_SearchName(benchmark::State& state, const QString& text) {
    ProductRepository repo;
    qsizetype found = 0;
    for (auto _ : state) {
        found = repo.all(text).size();
        benchmark::DoNotOptimize(found);
    }
    // The matches of the last pass, to read the time of a short text against the number of rows it
    // brings back.
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_SearchName, two_chars, QStringLiteral("ar"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchName, five_chars, QStringLiteral("arroz"))
    ->Unit(benchmark::kMillisecond);

void BM_SaleLineThroughStockOperation(benchmark::State& state) {
    AppDb& db = LocalDb::instance().database();
    int i = 0;
    for (auto _ : state) {
        const QString code = codeOf((i += 7919) % kProducts);
        // One transaction for each line, so the time includes a commit every pass.
        db.transaction([&](AppExec& exec) {
            applyStockDelta(exec, code, QStringLiteral("sale"), QStringLiteral("V-1"),
                            QStringLiteral("bench"), -1);
        });
    }
}
// Registered last, so the lookups above run before stock is changed.
BENCHMARK(BM_SaleLineThroughStockOperation)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Declared first and so destroyed last, after the application object and the benchmarks are
    // done.
    BenchCompany company;
    QCoreApplication app(argc, argv);
    seedCatalogue(company.open());
    return BenchCompany::run(argc, argv);
}
