// The book and real-cost tabs of the reports page on the report benchmark
// company (100,000 products, 200,000 sales over two years, 5,000 purchases:
// `BenchReportCompany`), for "Este mes" and "Este año":
// - each view built from the page's loaded figures and painted once at
//   1366 px, beside the items tab's 200 rows built a widget per cell (the
//   way the rows are not drawn here);
// - the whole sales book's export, read and written as the accountant's
//   text, on the company file and as a LAN register (with the bytes each way),
//   the read alone, and as the page runs it, a job on a worker while a 10-ms timer on the UI
//   thread measures its longest pause (ui_pause_ms);
// - the same rows read through sqlite3 alone.
#include "bare_reads.h"
#include "bench_company.h"
#include "bench_report_company.h"
#include "core/clock.h"
#include "core/date_time_text.h"
#include "counted_lan_company.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "data/reports/report_repository.h"
#include "page_bench_main.h"
#include "ui/reports/report_book_export.h"
#include "ui/reports/report_book_view.h"
#include "ui/reports/report_items_view.h"
#include "ui/reports/report_load.h"
#include "ui/reports/report_real_cost_view.h"
#include "ui/reports/reports_page_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <optional>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;

using SteadyClock = std::chrono::steady_clock;

double secondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// range 0: "Este mes", 1: "Este año".
ReportQuery queryFor(int range) {
    const auto [from, to] = ReportsPageState::presetDays(
        range == 0 ? ReportRange::mes : ReportRange::anio, Clock::today());
    return {QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(23, 59, 59, 999)), 7, Clock::today(),
            false};
}

// What the page's load holds for the range, read once on the file.
const ReportData& loaded(int range) {
    static std::map<int, ReportData> held;
    auto found = held.find(range);
    if (found == held.end())
        found =
            held.emplace(range, ReportLoad::run(LocalDb::instance().database(), queryFor(range)))
                .first;
    return found->second;
}

// Builds a view in a window 1366 px wide and paints it once.
template <typename Build>
void viewBuilt(benchmark::State& state, Build build) {
    QWidget host;
    host.resize(1366, 900);
    host.show();
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        QWidget* view = build();
        view->setParent(&host);
        view->resize(host.size());
        view->show();
        host.repaint();
        state.SetIterationTime(secondsSince(start));
        delete view;
    }
}

void BM_SalesBookView(benchmark::State& state) {
    const ReportData& data = loaded(static_cast<int>(state.range(0)));
    viewBuilt(state, [&data] {
        return new ReportBookView(data.salesBookTotals, data.salesBook, true, [] {});
    });
    state.counters["documents"] = data.salesBookTotals.documents;
    state.counters["rows"] = static_cast<double>(data.salesBook.size());
}

void BM_RealCostView(benchmark::State& state) {
    const ReportData& data = loaded(static_cast<int>(state.range(0)));
    viewBuilt(state, [&data] { return new ReportRealCostView(data.realCost, data.taxRate); });
    state.counters["rows"] = static_cast<double>(data.realCost.size());
}

// A widget per cell: the items tab over its 200 products.
void BM_WidgetPerCellItems(benchmark::State& state) {
    const ReportData& data = loaded(static_cast<int>(state.range(0)));
    viewBuilt(state,
              [&data] { return new ReportItemsView(data.byProduct, QStringLiteral("producto")); });
    state.counters["rows"] = static_cast<double>(data.byProduct.size());
}

void BM_SalesBookExport(benchmark::State& state) {
    const ReportQuery query = queryFor(static_cast<int>(state.range(0)));
    std::optional<CountedLanCompany> lan;
    if (state.range(1) != 0)
        lan.emplace();
    qsizetype characters = 0;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        characters =
            ReportBookExport::text(LocalDb::instance().database(), true, query.from, query.to)
                .size();
        state.SetIterationTime(secondsSince(start));
    }
    state.counters["kb"] = static_cast<double>(characters) / 1024;
    if (lan) {
        const CountedLanCompany::Traffic traffic = lan->trafficOf([&query] {
            ReportBookExport::text(LocalDb::instance().database(), true, query.from, query.to);
        });
        state.counters["kb_to_register"] = static_cast<double>(traffic.toRegister) / 1024;
        state.counters["requests"] = static_cast<double>(traffic.requests);
    }
}

// The export's read alone, its rows as the program maps them.
void BM_SalesBookRead(benchmark::State& state) {
    const ReportQuery query = queryFor(static_cast<int>(state.range(0)));
    std::optional<CountedLanCompany> lan;
    if (state.range(1) != 0)
        lan.emplace();
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        rows = ReportRepository().salesBook(query.from, query.to).size();
        state.SetIterationTime(secondsSince(start));
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// As the page runs it: a job on a worker, the UI thread's timer going on.
void BM_SalesBookExportJob(benchmark::State& state) {
    const ReportQuery query = queryFor(1);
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
        const auto start = SteadyClock::now();
        sinceTick.start();
        tick.start();
        runDatabaseJob<QString>(
            &context,
            [query](AppDb& db, TaskProgress&) {
                return ReportBookExport::text(db, true, query.from, query.to);
            },
            [&loop](QString) { loop.quit(); }, [&loop](const QString&) { loop.quit(); });
        loop.exec();
        tick.stop();
        state.SetIterationTime(secondsSince(start));
    }
    state.counters["ui_pause_ms"] = longestPause;
}

// The book's rows of the range through sqlite3 alone: each sale with its
// exempt part and its customer, oldest first.
void BM_BareSalesBook(benchmark::State& state) {
    const ReportQuery query = queryFor(static_cast<int>(state.range(0)));
    const QString sql =
        QStringLiteral(
            "SELECT s.date, s.reference, s.cai_number, s.status, s.voided_at, s.void_reason, "
            "s.customer_name, s.customer_rtn, s.total - s.tip, s.tax, s.discount, s.paid, "
            "(SELECT ROUND(SUM(CASE WHEN x.exempt = 1 THEN x.total ELSE 0 END), 2) "
            "FROM sale_items x WHERE x.sale_id = s.id), c.name, c.rtn "
            "FROM sales s LEFT JOIN customers c ON c.id = s.customer_id "
            "WHERE s.date >= '%1' AND s.date <= '%2' ORDER BY s.date")
            .arg(DateTimeText::isoLocal(query.from), DateTimeText::isoLocal(query.to));
    measureBareReads(state, std::vector<std::string>{sql.toStdString()});
}

void rangeArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgName("year")->DenseRange(0, 1)->Iterations(3)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

void exportArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"year", "lan"});
    for (const int range : {0, 1})
        for (const int lan : {0, 1})
            bench->Args({range, lan});
    bench->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SalesBookView)->Apply(rangeArgs);
BENCHMARK(BM_RealCostView)->Apply(rangeArgs);
BENCHMARK(BM_WidgetPerCellItems)->Apply(rangeArgs);
BENCHMARK(BM_SalesBookExport)->Apply(exportArgs);
BENCHMARK(BM_SalesBookRead)->Apply(exportArgs);
BENCHMARK(BM_SalesBookExportJob)
    ->ArgName("lan")
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSalesBook)
    ->ArgName("year")
    ->DenseRange(0, 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runReportPageBenchmarks(argc, argv, kProducts, kSales);
}
