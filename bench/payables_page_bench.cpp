// The payables page on 10,000 purchases on credit from 200 suppliers, with
// 5,000 late charges: from a new page to its list shown (the purchases are
// read by a job off the UI thread), with the UI thread's longest pause
// meanwhile. On the company file and as a LAN register over loopback.
#include "bench_company.h"
#include "core/app_paths.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "process_events_until.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/payables/payables_page.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kPurchases = 10'000;
// Charges go to purchases 2, 4, 6 and so on, so this must not exceed half of `kPurchases`, or the
// last ones would point at purchases that do not exist.
constexpr int kCharges = 5'000;
constexpr int kSuppliers = 200;

// Needs empty tables whose ids start at 1, because the later inserts compute supplier and purchase
// ids instead of looking them up. Suppliers come first, then purchases, then charges.
void seed(AppDb& db) {
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO suppliers (name) SELECT 'Proveedor ' || i FROM n"),
               {kSuppliers});
    // Purchase 301 is dated 31 days back, belongs to supplier 102, totals 1301 and has 1 paid. At
    // least 800 stays unpaid on every purchase, so none is settled.
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO purchases (reference, date, supplier_id, total, paid, status) "
                   "SELECT 'C-' || i, strftime('%Y-%m-%dT%H:%M:%S.000', 'now', 'localtime', "
                   "'-' || (i % 90) || ' days'), 1 + i % ?, 1000 + i % 500, i % 300, 'credit' "
                   "FROM n"),
               {kPurchases, kSuppliers});
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO purchase_charges (purchase_id, date, amount, note) "
                   "SELECT i * 2, strftime('%Y-%m-%dT%H:%M:%S.000', 'now', 'localtime'), 25, "
                   "'Recargo por mora' FROM n"),
               {kCharges});
}

void pageLoad(benchmark::State& state) {
    std::chrono::milliseconds longestPause{0};
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Started before the page exists, so a hold while building it counts too.
        UiHeartbeat heartbeat;
        PayablesPage page;
        page.resize(1366, 768);
        page.show();
        // A failed load also ends the wait, so it is reported at once instead of running into the
        // time limit; the second test tells failure from success.
        if (!processEventsUntil([&page] { return !page.loading() || page.failed(); }) ||
            page.failed()) {
            state.SkipWithError("the credit purchases never arrived");
            return;
        }
        // Taken before the page is destroyed, so tearing it down is not counted. The value is in
        // seconds, as manual timing expects.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        longestPause = std::max(longestPause, heartbeat.longestHold());
        rows = page.lines().size();
    }
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_PageLoad(benchmark::State& state) {
    pageLoad(state);
}
void BM_LanPageLoad(benchmark::State& state) {
    // Declared before the load so that it outlives every page `pageLoad` creates.
    LanCompany lan;
    pageLoad(state);
}

BENCHMARK(BM_PageLoad)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageLoad)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform when the application is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    AppPaths::useCompanyDb(LocalDb::instance().filePath());
    // Seeded once, after the company is open, so both benchmarks read the same rows.
    seed(LocalDb::instance().database());
    return BenchCompany::run(argc, argv);
}
