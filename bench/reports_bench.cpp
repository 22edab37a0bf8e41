// The reports on a company of 100,000 products, 200,000 sales over two years
// with their 600,000 lines, 5,000 purchases and a year of losses and
// transfers (`BenchReportCompany`): one load of the reports page on "Este
// año" (1 January to today), every query in the order the page asks them;
// the dashboard's day figures, chart and best sellers; and the full books an
// export reads. On the company file and as a LAN register over loopback.
// Each query's time is a counter of its own (ms, averaged over the
// iterations); on a register, one more pass, untimed, counts the requests
// and the bytes sent both ways (lan_kb). Beside them, the same statements
// through sqlite3 alone.
#include "bare_statement.h"
#include "bench_company.h"
#include "bench_report_company.h"
#include "core/clock.h"
#include "counted_lan_company.h"
#include "data/catalogue/promotion_repository.h"
#include "data/catalogue/recipe_repository.h"
#include "data/company/local_db.h"
#include "data/finance/expense_repository.h"
#include "data/reports/real_cost_repository.h"
#include "data/reports/report_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/stock/transfer_repository.h"

#include <QCoreApplication>
#include <QTime>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;
constexpr int kBookRows = 301;
constexpr int kChartDays = 7;
constexpr int kRecent = 5;

struct Step {
    const char* name;
    std::function<void()> run;
};

struct Range {
    QDateTime from;
    QDateTime to;
};

Range thisYear() {
    const QDate today = Clock::today();
    return {QDateTime(QDate(today.year(), 1, 1), QTime(0, 0)),
            QDateTime(today, QTime(23, 59, 59, 999))};
}

// The period before: as many whole days, ending a millisecond before `from`.
Range before(const Range& range) {
    const qint64 span = range.from.date().daysTo(range.to.date());
    return {QDateTime(range.from.date().addDays(-(span + 1)), QTime(0, 0)),
            range.from.addMSecs(-1)};
}

std::vector<Step> yearLoad(AppExec* exec) {
    const Range r = thisYear();
    const Range p = before(r);
    const ReportRepository reports(exec);
    const ExpenseRepository::Period period{r.from, r.to};
    // The declaration reuses the sales side just read, as the page holds it;
    // the sales book's totals are the same read.
    const auto tax = std::make_shared<TaxSummary>();
    return {
        // summary, byProduct, byCategory, and byBrand and profitByProduct
        // further on: one pass over the lines.
        {"sales_report", [=] { reports.salesReport(r.from, r.to); }},
        {"by_seller", [=] { reports.bySeller(r.from, r.to); }},
        // The sales book's totals line, which the page holds for the book too.
        {"tax_summary",
         [=] { *tax = ReportRepository::taxSummaryOf(reports.salesBookTotals(r.from, r.to)); }},
        {"isv_declaration", [=] { reports.isvDeclaration(r.from, r.to, *tax); }},
        {"by_payment", [=] { reports.byPaymentMethod(r.from, r.to); }},
        {"inventory", [=] { reports.inventory(); }},
        {"previous_summary", [=] { reports.summary(p.from, p.to); }},
        {"sales_by_day", [=] { reports.salesByDay(kChartDays); }},
        {"recent", [=] { SaleRepository(exec).recent(kRecent); }},
        {"expenses_total", [=] { ExpenseRepository(exec).totalForRange(period); }},
        {"expenses_by_category", [=] { ExpenseRepository(exec).byCategory(period); }},
        {"sales_book", [=] { reports.salesBook(r.from, r.to, kBookRows); }},
        {"purchases_book", [=] { reports.purchasesBook(r.from, r.to, kBookRows); }},
        {"purchases_book_totals", [=] { reports.purchasesBookTotals(r.from, r.to); }},
        {"by_supplier", [=] { reports.purchasesBySupplier(r.from, r.to); }},
        {"by_location", [=] { reports.inventoryByLocation(); }},
        {"catalog", [=] { reports.catalog(); }},
        {"promotions", [=] { PromotionRepository(exec).report(r.from, r.to); }},
        {"shortages", [=] { TransferRepository(exec).shortages(r.from, r.to); }},
        {"real_cost", [=] { RealCostRepository(exec).report(r.from, r.to); }},
        {"ingredients", [=] { RecipeRepository(exec).usage(r.from, r.to); }},
        {"servings", [=] { RecipeRepository(exec).servingsByProduct(); }},
        {"business", [=] { BusinessRepository(exec).get(); }},
    };
}

std::vector<Step> dashboard(AppExec* exec) {
    const ReportRepository reports(exec);
    return {
        {"today", [=] { reports.todayFigures(); }},
        {"sales_by_day", [=] { reports.salesByDay(kChartDays); }},
        {"top_products", [=] { reports.topProducts(); }},
    };
}

std::vector<Step> fullBooks(AppExec* exec) {
    const Range r = thisYear();
    const ReportRepository reports(exec);
    return {
        {"sales_book", [=] { reports.salesBook(r.from, r.to); }},
        {"purchases_book", [=] { reports.purchasesBook(r.from, r.to); }},
    };
}

const std::function<std::vector<Step>(AppExec*)> kGroups[] = {yearLoad, dashboard, fullBooks};

void BM_Reports(benchmark::State& state) {
    const std::vector<Step> steps = kGroups[state.range(0)](nullptr);
    std::optional<CountedLanCompany> lan;
    if (state.range(1) != 0)
        lan.emplace();
    std::vector<double> ms(steps.size(), 0);
    for (auto _ : state) {
        double total = 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            steps[i].run();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ms[i] += 1000 * seconds;
            total += seconds;
        }
        state.SetIterationTime(total);
    }
    for (std::size_t i = 0; i < steps.size(); ++i)
        state.counters[std::string(steps[i].name) + "_ms"] =
            ms[i] / static_cast<double>(state.iterations());
    if (lan) {
        const CountedLanCompany::Traffic traffic = lan->trafficOf([&] {
            for (const Step& step : steps)
                step.run();
        });
        state.counters["requests"] = static_cast<double>(traffic.requests);
        state.counters["lan_kb"] =
            static_cast<double>(traffic.toPrincipal + traffic.toRegister) / 1024;
    }
}

// The same group's statements, as the repositories sent them with their
// values, through sqlite3 alone: what the file itself costs.
void BM_ReportsBare(benchmark::State& state) {
    RecordingExec recording(LocalDb::instance().database());
    for (const Step& step : kGroups[state.range(0)](&recording))
        step.run();
    std::vector<std::unique_ptr<BareStatement>> statements;
    for (const RecordingExec::Read& read : recording.reads)
        statements.push_back(
            std::make_unique<BareStatement>(LocalDb::instance().filePath(), read));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& statement : statements)
            benchmark::DoNotOptimize(statement->rows());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["statements"] = static_cast<double>(statements.size());
}

void reportArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"load", "lan"});
    for (const int group : {0, 1, 2})
        for (const int lan : {0, 1})
            bench->Args({group, lan});
    bench->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Reports)->Apply(reportArgs);
BENCHMARK(BM_ReportsBare)
    ->ArgName("load")
    ->DenseRange(0, 2)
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
