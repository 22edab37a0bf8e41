// The orders page ("Pedidos") on a company of 100,000 products, 400
// suppliers and 50,000 purchase orders, on the company file and as a LAN
// register over loopback: a reload from its call until the recent orders'
// tiles show again. `ui_pause_ms` is the UI thread's longest hold meanwhile.
// Beside it the same reads through sqlite3 alone: the suppliers the form
// offers, the 25 newest orders and the count of those to be received.
#include "bare_reads.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "page_bench_main.h"
#include "process_events_until.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/purchase_orders/purchase_order_tiles_card.h"
#include "ui/purchase_orders/purchase_orders_page.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kProducts = 100'000;
constexpr int kSuppliers = 400;
constexpr int kOrders = 50'000;

std::unique_ptr<SizedCompanies> sized;

// The catalogue company with the suppliers and orders added once per run.
void openCompany() {
    sized->open(kProducts);
    AppDb& db = LocalDb::instance().database();
    const qint64 orders =
        db.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM purchase_orders")).first().toInt(
            QStringLiteral("n"));
    if (orders >= kOrders)
        return;
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO suppliers (name, phone) "
                   "SELECT printf('Distribuidora %04d', i), printf('9%07d', i) FROM n"),
               {kSuppliers});
    db.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO purchase_orders (reference, date, supplier_id, supplier_name, total, "
            "status, expected_date) "
            "SELECT printf('PED-%05d', i), '2026-03-05T10:00:00.000', 1 + i % ?, "
            "printf('Distribuidora %04d', 1 + i % ?), 1250, "
            "CASE WHEN i % 7 = 0 THEN 'open' ELSE 'received' END, '' FROM n"),
        {kOrders, kSuppliers, kSuppliers});
    db.execute(QStringLiteral(
        "INSERT INTO purchase_order_items (order_id, product_id, code, name, qty, cost, total) "
        "SELECT o.id, p.id, p.code, p.name, 5, 250, 1250 FROM purchase_orders o "
        "JOIN products p ON p.id = 1 + (o.id % 1000)"));
}

void BM_Reload(benchmark::State& state) {
    QWidget host;
    host.resize(1366, 768);
    auto* page = new PurchaseOrdersPage(&host);
    page->resize(host.size());
    host.show();
    if (!processEventsUntil([page] { return !page->loading(); })) {
        state.SkipWithError("the page never loaded");
        return;
    }
    double longestPause = 0;
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        const auto start = SteadyClock::now();
        page->reload();
        if (!processEventsUntil([page] {
                return !page->loading() && !page->tilesCard()->references().isEmpty();
            })) {
            state.SkipWithError("the page never loaded");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
        longestPause = std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
    }
    state.counters["ui_pause_ms"] = longestPause;
}

void BM_LocalReload(benchmark::State& state) {
    openCompany();
    BM_Reload(state);
}
void BM_LanReload(benchmark::State& state) {
    openCompany();
    LanCompany lan;
    BM_Reload(state);
}
void BM_BareReloadReads(benchmark::State& state) {
    openCompany();
    measureBareReads(state,
                     {"SELECT * FROM suppliers ORDER BY name",
                      "SELECT * FROM purchase_orders ORDER BY id DESC LIMIT 25",
                      "SELECT COUNT(*) FROM purchase_orders WHERE status <> 'received'"});
}

BENCHMARK(BM_LocalReload)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanReload)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReloadReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runPageBenchmarks(argc, argv, sized);
}
