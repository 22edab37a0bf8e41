// The findings of a period, as the dashboard asks them on every "Inicio"
// (the month to date) and the analysis dialog for "Este año", on the report
// benchmark company (100,000 products, 200,000 sales over two years): every
// query of both periods, the profit and units of the best sellers and the
// whole catalogue, on the company file and as a LAN register over loopback.
// On a register, one more pass, untimed, counts the requests and the bytes
// sent both ways. Beside them, the same statements through sqlite3 alone.
#include "bare_statement.h"
#include "bench_company.h"
#include "bench_report_company.h"
#include "core/clock.h"
#include "counted_lan_company.h"
#include "data/company/local_db.h"
#include "data/reports/analisis_repository.h"

#include <QCoreApplication>
#include <QTime>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;

QDate firstDayOf(int period) {
    const QDate today = Clock::today();
    return period == 0 ? QDate(today.year(), today.month(), 1) : QDate(today.year(), 1, 1);
}

void findings(int period, AppExec* exec) {
    const QDateTime now = Clock::now();
    benchmark::DoNotOptimize(
        AnalisisRepository(exec).delPeriodo(QDateTime(firstDayOf(period), QTime(0, 0)), now, now));
}

void BM_Analisis(benchmark::State& state) {
    std::optional<CountedLanCompany> lan;
    if (state.range(1) != 0)
        lan.emplace();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        findings(static_cast<int>(state.range(0)), nullptr);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (lan) {
        const CountedLanCompany::Traffic traffic =
            lan->trafficOf([&] { findings(static_cast<int>(state.range(0)), nullptr); });
        state.counters["requests"] = static_cast<double>(traffic.requests);
        state.counters["lan_kb"] =
            static_cast<double>(traffic.toPrincipal + traffic.toRegister) / 1024;
    }
}

void BM_AnalisisBare(benchmark::State& state) {
    RecordingExec recording(LocalDb::instance().database());
    findings(static_cast<int>(state.range(0)), &recording);
    std::vector<std::unique_ptr<BareStatement>> statements;
    for (const RecordingExec::Read& read : recording.reads)
        statements.push_back(std::make_unique<BareStatement>(LocalDb::instance().filePath(), read));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& statement : statements)
            benchmark::DoNotOptimize(statement->rows());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["statements"] = static_cast<double>(statements.size());
}

// period 0 is the month to date, 1 "Este año".
BENCHMARK(BM_Analisis)
    ->ArgNames({"period", "lan"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalisisBare)
    ->ArgName("period")
    ->DenseRange(0, 1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    BenchReportCompany::fill(company.folder(), kProducts, kSales);
    return BenchCompany::run(argc, argv);
}
