// The accountant's package and the findings on the report benchmark company
// (100,000 products, 200,000 sales over two years, `BenchReportCompany`),
// for "Este año" (1 January to today), on the company file and as a LAN
// register over loopback: `build` (every report read and written as CSV)
// and `zipBytes` (the deflated archive), each a counter of its own (ms); the
// findings dialog's read (`AnalisisRepository::delPeriodo`); and the package
// built as the page builds it, a database job on a worker, while a 10-ms
// timer on the main thread measures its longest pause (ui_pause_ms).
#include "bench_company.h"
#include "bench_report_company.h"
#include "core/clock.h"
#include "counted_lan_company.h"
#include "data/accountant_package.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "data/reports/analisis_repository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;

QDateTime yearStart() {
    return QDateTime(QDate(Clock::today().year(), 1, 1), QTime(0, 0));
}

QDateTime todayEnd() {
    return QDateTime(Clock::today(), QTime(23, 59, 59, 999));
}

double msSince(std::chrono::steady_clock::time_point start) {
    return 1000 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AccountantPackage(benchmark::State& state) {
    std::optional<CountedLanCompany> lan;
    if (state.range(0) != 0)
        lan.emplace();
    double buildMs = 0;
    double zipMs = 0;
    qsizetype bytes = 0;
    int files = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const QList<PackageFile> package = AccountantPackage().build(yearStart(), todayEnd());
        const double built = msSince(start);
        start = std::chrono::steady_clock::now();
        bytes = AccountantPackage::zipBytes(package).size();
        const double zipped = msSince(start);
        buildMs += built;
        zipMs += zipped;
        files = int(package.size());
        state.SetIterationTime((built + zipped) / 1000);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["build_ms"] = buildMs / runs;
    state.counters["zip_ms"] = zipMs / runs;
    state.counters["zip_kb"] = static_cast<double>(bytes) / 1024;
    state.counters["files"] = files;
}

void BM_FindingsLoad(benchmark::State& state) {
    std::optional<CountedLanCompany> lan;
    if (state.range(0) != 0)
        lan.emplace();
    int findings = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        findings = int(AnalisisRepository().delPeriodo(yearStart(), todayEnd()).size());
        state.SetIterationTime(msSince(start) / 1000);
    }
    state.counters["findings"] = findings;
}

// As the page runs it: the job on a worker, the main thread's timer going on.
void BM_AccountantPackageJob(benchmark::State& state) {
    std::optional<CountedLanCompany> lan;
    if (state.range(0) != 0)
        lan.emplace();
    double longestPause = 0;
    for (auto _ : state) {
        QObject context;
        QEventLoop loop;
        QTimer tick;
        QElapsedTimer sinceTick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestPause = std::max(longestPause, double(sinceTick.restart()));
        });
        const QDateTime from = yearStart();
        const QDateTime to = todayEnd();
        const auto start = std::chrono::steady_clock::now();
        sinceTick.start();
        tick.start();
        runDatabaseJob<QByteArray>(
            &context,
            [from, to](AppDb& db, TaskProgress&) {
                return AccountantPackage::zipBytes(AccountantPackage(&db).build(from, to));
            },
            [&loop](QByteArray) { loop.quit(); }, [&loop](const QString&) { loop.quit(); });
        loop.exec();
        tick.stop();
        state.SetIterationTime(msSince(start) / 1000);
    }
    state.counters["ui_pause_ms"] = longestPause;
}

void lanArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgName("lan")->DenseRange(0, 1)->Iterations(1)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_AccountantPackage)->Apply(lanArgs);
BENCHMARK(BM_FindingsLoad)->Apply(lanArgs);
BENCHMARK(BM_AccountantPackageJob)->Apply(lanArgs);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    BenchReportCompany::fill(company.folder(), kProducts, kSales);
    return BenchCompany::run(argc, argv);
}
