// The suppliers page on a company of 2,000 suppliers and 100,000 purchases:
// its load from asking until the list is on screen (the suppliers and every
// one's figures on a worker), with the UI thread's longest pause meanwhile;
// the same read on the UI thread's own connection, which is what the page
// would hold the thread for without a job; beside the same reads through
// sqlite3 alone. On the company file and as a LAN register over loopback.
#include "bare_reads.h"
#include "bench_company.h"
#include "process_events_until.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/suppliers/suppliers_page.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/company/local_db.h"
#include "data/people/supplier_repository.h"
#include "db/app_exec.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kSuppliers = 2'000;
constexpr int kPurchases = 100'000;

using SteadyClock = std::chrono::steady_clock;

double msSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// 2,000 suppliers with company, phone and RTN; 100,000 purchases spread over
// them, one in four still owing part of its total.
void seedPurchasing() {
    const QDateTime now = Clock::now();
    LocalDb::instance().database().transaction([&](AppExec& exec) {
        const SupplierRepository suppliers(&exec);
        QList<qint64> ids;
        for (int i = 0; i < kSuppliers; ++i)
            ids << suppliers.create({.name = QStringLiteral("Proveedor %1").arg(i),
                                     .company = QStringLiteral("Empresa %1 S.A.").arg(i),
                                     .phone = QStringLiteral("9%1").arg(i, 7, 10, QChar(u'0')),
                                     .rtn = QStringLiteral("0801%1").arg(i, 10, 10, QChar(u'0'))});
        for (int i = 0; i < kPurchases; ++i) {
            const double total = 100 + (i * 37) % 9'000;
            const double paid = i % 4 == 0 ? total / 2 : total;
            exec.rawInsert(
                QStringLiteral("INSERT INTO purchases (reference, date, supplier_id, total, paid, "
                               "status) VALUES (?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("C-%1").arg(i),
                 DateTimeText::isoLocal(now.addSecs(-static_cast<qint64>(i) * 600)),
                 ids.at(i % kSuppliers), total, paid,
                 paid < total ? QStringLiteral("credit") : QStringLiteral("paid")});
        }
    });
}

void pageLoad(benchmark::State& state) {
    SuppliersPage page;
    page.resize(1366, 768);
    page.show();
    processEventsUntil([&page] { return page.settled() && !page.loading(); });
    std::chrono::milliseconds longestPause{0};
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        const auto start = SteadyClock::now();
        page.load();
        processEventsUntil([&page] { return page.settled(); });
        state.SetIterationTime(msSince(start) / 1000);
        longestPause = std::max(longestPause, heartbeat.longestHold());
    }
    state.counters["suppliers"] = static_cast<double>(page.rows().size());
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
}

// The same two reads on the UI thread's connection, as a page without a job would run them.
void readOnUiThread(benchmark::State& state) {
    qsizetype read = 0;
    for (auto _ : state)
        read = SuppliersPage::read(LocalDb::instance().database(), {}).rows.size();
    state.counters["suppliers"] = static_cast<double>(read);
}

const std::initializer_list<const char*> kSupplierReads = {
    "SELECT * FROM suppliers ORDER BY name",
    "SELECT supplier_id AS sid, COUNT(*) AS c, COALESCE(SUM(total),0) AS t, "
    "COALESCE(SUM(total - paid),0) AS b FROM purchases WHERE supplier_id IS NOT NULL "
    "GROUP BY supplier_id"};

void BM_PageLoad(benchmark::State& state) {
    pageLoad(state);
}
void BM_LanPageLoad(benchmark::State& state) {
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
    measureBareReads(state, kSupplierReads);
}

BENCHMARK(BM_PageLoad)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOnUiThread)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanReadOnUiThread)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePageReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    seedPurchasing();
    return BenchCompany::run(argc, argv);
}
