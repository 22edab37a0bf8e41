// The expenses page on a company holding 50,000 expenses over three years:
// its "Todo" read from asking until the list is on screen (the expenses, the
// categories and the totals on a worker), with the UI thread's longest pause
// meanwhile; the same read on the UI thread's own connection, which is what
// the page would hold the thread for without a job; beside the same reads
// through sqlite3 alone. On the company file and as a LAN register over loopback.
#include "bare_reads.h"
#include "bench_company.h"
#include "process_events_until.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/expenses/expenses_page.h"

#include "core/clock.h"
#include "data/company/local_db.h"
#include "data/finance/expense_repository.h"
#include "db/app_exec.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kExpenses = 50'000;

using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// 50,000 expenses, about 45 a day back from now, over the nine seeded
// categories and the five methods, with descriptions and payees.
void seedExpenses() {
    const QStringList categories = ExpenseRepository().categories();
    const QDateTime now = Clock::now();
    LocalDb::instance().database().transaction([&](AppExec& exec) {
        const ExpenseRepository expenses(&exec);
        for (int i = 0; i < kExpenses; ++i) {
            Expense e;
            e.date = now.addSecs(-static_cast<qint64>(i) * 1'920);
            e.category = categories.at(i % categories.size());
            e.description = QStringLiteral("Gasto número %1").arg(i);
            e.amount = 50 + (i * 37) % 4'000;
            e.method = ExpenseDialog::kMethods.at(i % ExpenseDialog::kMethods.size());
            e.supplierName = QStringLiteral("Proveedor %1").arg(i % 300);
            e.reference = QStringLiteral("R-%1").arg(i);
            expenses.create(e);
        }
    });
}

void pageLoad(benchmark::State& state) {
    ExpensesPage page;
    page.resize(1366, 768);
    page.show();
    processEventsUntil([&page] { return page.settled() && !page.loading(); });
    page.setPeriod(ExpensePeriod::all);
    processEventsUntil([&page] { return page.settled(); });
    std::chrono::milliseconds longestPause{0};
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        const auto start = SteadyClock::now();
        page.load();
        processEventsUntil([&page] { return page.settled(); });
        state.SetIterationTime(msSince(start) / 1000);
        longestPause = std::max(longestPause, heartbeat.longestHold());
    }
    state.counters["expenses"] = static_cast<double>(page.rows().size());
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
}

// The same four reads on the UI thread's connection, as a page without a job would run them.
void readOnUiThread(benchmark::State& state) {
    qsizetype read = 0;
    for (auto _ : state)
        read = ExpensesPage::read(LocalDb::instance().database(), {}).rows.size();
    state.counters["expenses"] = static_cast<double>(read);
}

const std::initializer_list<const char*> kExpenseReads = {
    "SELECT * FROM expenses ORDER BY date DESC, id DESC",
    "SELECT name FROM expense_categories ORDER BY name",
    "SELECT category, SUM(amount) AS t, COUNT(*) AS c FROM expenses GROUP BY category "
    "ORDER BY t DESC",
    "SELECT COALESCE(SUM(amount),0) AS t FROM expenses"};

void BM_PageLoadTodo(benchmark::State& state) {
    pageLoad(state);
}
void BM_LanPageLoadTodo(benchmark::State& state) {
    LanCompany lan;
    pageLoad(state);
}
void BM_ReadOnUiThread(benchmark::State& state) {
    readOnUiThread(state);
}
void BM_LanReadOnUiThread(benchmark::State& state) {
    LanCompany lan;
    readOnUiThread(state);
}
void BM_BarePageReads(benchmark::State& state) {
    measureBareReads(state, kExpenseReads);
}

BENCHMARK(BM_PageLoadTodo)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageLoadTodo)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOnUiThread)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanReadOnUiThread)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePageReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    seedExpenses();
    return BenchCompany::run(argc, argv);
}
