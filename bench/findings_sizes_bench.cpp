// The month's findings (as "Inicio" asks them at every sign-in), the report
// catalogue, the whole load of "Informes" for "Este año" and the idle stock
// on companies of 10,000, 100,000 and 300,000 products, each with the report
// benchmark's 200,000 sales and a restock shape (stock 0 to 59, a minimum of
// 10 on every fourth product). Beside each, the same statements through
// sqlite3 alone on the same file, in the same run. The three companies are
// filled once, before the first run.
#include "bare_statement.h"
#include "bench_company.h"
#include "bench_report_company.h"
#include "core/clock.h"
#include "data/company/local_db.h"
#include "data/reports/analisis_repository.h"
#include "data/reports/report_repository.h"
#include "data/stock/restock_repository.h"
#include "support/recording_exec.h"
#include "ui/reports/report_load.h"
#include "ui/reports/reports_page_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTime>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kSales = 200'000;
const int kSizes[] = {10'000, 100'000, 300'000};

QHash<int, QString>& companyFiles() {
    static QHash<int, QString> files;
    return files;
}

void openSize(const benchmark::State& state) {
    LocalDb::instance().switchTo(companyFiles().value(int(state.range(0))), false);
}

void fillSizes(const QString& folder) {
    for (const int products : kSizes) {
        const QString file = QDir(folder).filePath(QStringLiteral("sized-%1.db").arg(products));
        SizedCompanies::copyTo(products, file);
        LocalDb::instance().switchTo(file, false);
        AppDb& db = LocalDb::instance().database();
        BenchReportCompany::seed(db, kSales, products, Clock::now().addSecs(-60));
        db.execute(QStringLiteral(
            "UPDATE products SET stock = id % 60, "
            "min_stock = CASE WHEN id % 4 = 0 THEN 10 ELSE 0 END"));
        companyFiles().insert(products, file);
    }
}

using Work = std::function<void(AppExec*)>;

const Work kMonthFindings = [](AppExec* exec) {
    const QDateTime now = Clock::now();
    const QDate today = now.date();
    benchmark::DoNotOptimize(AnalisisRepository(exec).delPeriodo(
        QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)), now, now));
};
// What the tab "Catálogo" reads: the counts over every product and the
// first rows it draws.
const Work kCatalog = [](AppExec* exec) {
    const ReportRepository reports(exec);
    benchmark::DoNotOptimize(reports.catalogSummary(Clock::now().addDays(-91)));
    benchmark::DoNotOptimize(reports.catalog(200));
};
// As the page's job runs it, on the worker's connection.
const Work kYearReport = [](AppExec* exec) {
    const QDate today = Clock::today();
    const auto [from, to] = ReportsPageState::presetDays(ReportRange::anio, today);
    AppExec& db = exec ? *exec : LocalDb::instance().database();
    benchmark::DoNotOptimize(ReportLoad::run(
        db, {QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(23, 59, 59, 999)), 7, today, true}));
};
const Work kDeadStock = [](AppExec* exec) {
    benchmark::DoNotOptimize(RestockRepository(exec).deadStock());
};

void ours(benchmark::State& state, const Work& work) {
    openSize(state);
    for (auto _ : state)
        work(nullptr);
}

// Every statement the work sent, recorded once, then stepped through alone.
void bare(benchmark::State& state, const Work& work) {
    openSize(state);
    RecordingExec recording(LocalDb::instance().database());
    work(&recording);
    std::vector<std::unique_ptr<BareStatement>> statements;
    for (const RecordingExec::Read& read : recording.reads)
        statements.push_back(std::make_unique<BareStatement>(LocalDb::instance().filePath(), read));
    for (auto _ : state)
        for (const auto& statement : statements)
            benchmark::DoNotOptimize(statement->rows());
    state.counters["statements"] = double(statements.size());
}

void BM_MonthFindings(benchmark::State& state) {
    ours(state, kMonthFindings);
}
void BM_MonthFindingsBare(benchmark::State& state) {
    bare(state, kMonthFindings);
}
void BM_Catalog(benchmark::State& state) {
    ours(state, kCatalog);
}
void BM_CatalogBare(benchmark::State& state) {
    bare(state, kCatalog);
}
void BM_YearReport(benchmark::State& state) {
    ours(state, kYearReport);
}
void BM_YearReportBare(benchmark::State& state) {
    bare(state, kYearReport);
}
void BM_DeadStock(benchmark::State& state) {
    ours(state, kDeadStock);
}
void BM_DeadStockBare(benchmark::State& state) {
    bare(state, kDeadStock);
}

#define SIZED(bm) \
    BENCHMARK(bm)->ArgName("products")->Arg(10'000)->Arg(100'000)->Arg(300'000)->Unit( \
        benchmark::kMillisecond)
SIZED(BM_MonthFindings);
SIZED(BM_MonthFindingsBare);
SIZED(BM_Catalog);
SIZED(BM_CatalogBare);
SIZED(BM_YearReport);
SIZED(BM_YearReportBare);
SIZED(BM_DeadStock);
SIZED(BM_DeadStockBare);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    fillSizes(company.folder());
    return BenchCompany::run(argc, argv);
}
