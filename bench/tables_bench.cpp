// The dining room of a busy night: 100 tables, each with an order of 20
// lines. The floor is read in one grouped query whatever the number of
// tables; the page adds building a card per table.
#include "bench_company.h"
#include "core/date_time_text.h"
#include "data/sales/table_repository.h"
#include "db/app_exec.h"
#include "support/lan_company.h"
#include "ui/tables/tables_page.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Also the count BM_Floor checks for, so the seed and the check change together.
constexpr int kTables = 100;
constexpr int kLines = 20;

// Writes 100 tables, 100 held orders and 100 * 20 = 2,000 order lines in one transaction. The
// benchmarks only read them, so one seeding serves them all.
void seed(AppDb& db) {
    db.transaction([](AppExec& exec) {
        auto rows = exec.batch();
        const QString now = DateTimeText::isoLocalNow();
        for (int t = 1; t <= kTables; ++t) {
            rows->insert(QStringLiteral("dining_tables"),
                         {{QStringLiteral("name"), QStringLiteral("Mesa %1").arg(t)},
                          {QStringLiteral("zone"),
                           t % 2 ? QStringLiteral("Terraza") : QStringLiteral("Salón")},
                          {QStringLiteral("seats"), qint64(4)},
                          {QStringLiteral("sort"), qint64(t * 10)},
                          {QStringLiteral("active"), qint64(1)}});
            // table_id is the loop counter, not an id read back from the insert above. This relies
            // on both tables starting empty, so that the row inserted in turn t gets id t.
            rows->insert(QStringLiteral("held_orders"),
                         {{QStringLiteral("name"), QStringLiteral("Mesa %1").arg(t)},
                          {QStringLiteral("table_id"), qint64(t)},
                          {QStringLiteral("created_at"), now},
                          {QStringLiteral("user_name"), QStringLiteral("Ana")}});
            for (int l = 0; l < kLines; ++l)
                rows->insert(QStringLiteral("held_order_items"),
                             {{QStringLiteral("order_id"), qint64(t)},
                              {QStringLiteral("code"), QStringLiteral("P%1").arg(l)},
                              {QStringLiteral("name"), QStringLiteral("Plato %1").arg(l)},
                              {QStringLiteral("qty"), 1.0},
                              {QStringLiteral("price"), 95.0},
                              {QStringLiteral("sent_at"), l < 15 ? now : QString()}});
        }
        rows->commit(true);
    });
}

void BM_Floor(benchmark::State& state) {
    const TableRepository repo;
    for (auto _ : state) {
        const QList<TableState> floor = repo.floor();
        // Catches a seed or query that loses tables, which would otherwise show up as a faster
        // time.
        if (floor.size() != kTables)
            state.SkipWithError("the floor lost tables");
        // Keeps the compiler from dropping a result that nothing else uses.
        benchmark::DoNotOptimize(floor);
    }
}

void BM_LanFloor(benchmark::State& state) {
    // Stays alive for the whole of BM_Floor, and is set up before its timed loop starts.
    LanCompany lan;
    BM_Floor(state);
}

// The reload the page runs when "Mesas" is shown: the floor and its 100 cards.
void BM_PageLoad(benchmark::State& state) {
    TablesPage page([](const QString&) {});
    page.resize(1366, 768);
    page.show();
    for (auto _ : state) {
        page.load();
        // Objects released with deleteLater() wait for an event loop, and this loop does not run
        // one itself. Delivering the deletions here keeps them from piling up between reloads and
        // counts their cost in each iteration.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);
// The LAN and page runs have fixed iteration counts, while BM_Floor leaves the count to the
// library.
BENCHMARK(BM_LanFloor)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLoad)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which reads the variable to choose its platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so it is destroyed after it.
    BenchCompany company;
    QApplication app(argc, argv);
    seed(company.open());
    return BenchCompany::run(argc, argv);
}
