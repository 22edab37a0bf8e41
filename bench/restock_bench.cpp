// The restock suggestions on 100,000 products and two years of sales (200,000
// sales, about 600,000 lines, some in boxes of 12, one in 40 voided): what to
// buy and the idle stock, on the company file and as a LAN register over
// loopback, beside the same statements through sqlite3 alone. Before the runs
// the query plan of each statement goes to the standard error.
#include "bare_statement.h"
#include "bench_company.h"
#include "bench_sales.h"
#include "core/clock.h"
#include "data/stock/restock_repository.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/recording_exec.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;

// Stock from 0 to 59, a minimum of 10 on every fourth product, a cost of 70 %
// of the price; one product in 25 is a service or a combo.
void shapeCatalogue(AppDb& db) {
    db.execute(QStringLiteral(
        "UPDATE products SET stock = id % 60, min_stock = CASE WHEN id % 4 = 0 THEN 10 ELSE 0 END, "
        "cost = round(price * 0.7, 2), type = CASE id % 50 WHEN 0 THEN 'service' "
        "WHEN 25 THEN 'combo' ELSE 'product' END"));
}

// The repository's statement for a list, with its values, as it sent them.
template <typename List>
RecordingExec::Read statementOf(List (RestockRepository::*list)() const) {
    RecordingExec recording(LocalDb::instance().database());
    (RestockRepository(&recording).*list)();
    return recording.reads.last();
}

template <typename List>
void listed(benchmark::State& state, List (RestockRepository::*list)() const) {
    qsizetype rows = 0;
    for (auto _ : state)
        rows = (RestockRepository().*list)().size();
    state.counters["rows"] = static_cast<double>(rows);
}

template <typename List>
void bare(benchmark::State& state, List (RestockRepository::*list)() const) {
    BareStatement statement(LocalDb::instance().filePath(), statementOf(list));
    qint64 rows = 0;
    for (auto _ : state)
        rows = statement.rows();
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_WhatToBuy(benchmark::State& state) {
    listed(state, &RestockRepository::whatToBuy);
}
void BM_LanWhatToBuy(benchmark::State& state) {
    LanCompany lan;
    listed(state, &RestockRepository::whatToBuy);
}
void BM_BareWhatToBuy(benchmark::State& state) {
    bare(state, &RestockRepository::whatToBuy);
}
void BM_DeadStock(benchmark::State& state) {
    listed(state, &RestockRepository::deadStock);
}
void BM_LanDeadStock(benchmark::State& state) {
    LanCompany lan;
    listed(state, &RestockRepository::deadStock);
}
void BM_BareDeadStock(benchmark::State& state) {
    bare(state, &RestockRepository::deadStock);
}

BENCHMARK(BM_WhatToBuy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanWhatToBuy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWhatToBuy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeadStock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanDeadStock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDeadStock)->Unit(benchmark::kMillisecond);

void printPlans() {
    const QString file = LocalDb::instance().filePath();
    for (const auto& [name, read] :
         {std::pair{"whatToBuy", statementOf(&RestockRepository::whatToBuy)},
          std::pair{"deadStock", statementOf(&RestockRepository::deadStock)}})
        std::fprintf(stderr, "%s:\n%s\n", name, qPrintable(BareStatement(file, read).plan()));
}

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    AppDb& db = LocalDb::instance().database();
    shapeCatalogue(db);
    BenchSales::seed(db, kSales, kProducts, Clock::now().addSecs(-60));
    printPlans();
    return BenchCompany::run(argc, argv);
}
