// The batches page on a 100,000-product company holding 2,000 batches, on the
// company file and as a LAN register over loopback: from asking for the
// page's read until the list is on screen (the batches, the alert days and
// the costs of the products they name, on a worker), beside the same reads
// through sqlite3 alone.
#include "bare_reads.h"
#include "bench_catalogue.h"
#include "bench_company.h"
#include "process_events_until.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "ui/batches/batches_page.h"

#include "core/clock.h"
#include "data/catalogue/batch_repository.h"
#include "data/company/local_db.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kProducts = 100'000;
constexpr int kBatches = 2'000;

using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// 2,000 batches over products spread across the catalogue, from 40 days past
// to a year ahead, one in twenty with a code no product has.
void seedBatches() {
    const BatchRepository batches;
    const QDate today = Clock::today();
    for (int i = 0; i < kBatches; ++i) {
        const int product = (i * 47) % kProducts;
        const QString code = i % 20 == 0 ? QStringLiteral("BORRADO-%1").arg(i)
                                         : BenchCatalogue::productCode(product);
        batches.create(code, today.addDays(i % 400 - 40).toString(QStringLiteral("yyyy-MM-dd")),
                       QStringLiteral("Lote %1").arg(i), std::nullopt, 1 + i % 12);
    }
}

void pageLoad(benchmark::State& state) {
    BatchesPage page;
    page.resize(1366, 768);
    page.show();
    processEventsUntil([&page] { return page.settled() && !page.loading(); });
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        page.load();
        processEventsUntil([&page] { return page.settled(); });
        state.SetIterationTime(msSince(start) / 1000);
    }
    state.counters["batches"] = static_cast<double>(page.batches().size());
}

// The page's reads: the batches, the setting, and the products of the batches' codes.
const std::initializer_list<const char*> kBatchReads = {
    "SELECT * FROM batches ORDER BY expiry ASC",
    "SELECT value FROM app_meta WHERE key = 'expiry_days'",
    "SELECT * FROM products WHERE code IN (SELECT DISTINCT code FROM batches)"};

void BM_PageLoad(benchmark::State& state) {
    pageLoad(state);
}
void BM_LanPageLoad(benchmark::State& state) {
    LanCompany lan;
    pageLoad(state);
}
void BM_BarePageReads(benchmark::State& state) {
    measureBareReads(state, kBatchReads);
}

BENCHMARK(BM_PageLoad)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageLoad)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePageReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    seedBatches();
    return BenchCompany::run(argc, argv);
}
