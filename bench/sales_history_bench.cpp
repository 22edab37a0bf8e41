// The sales history on a 100,000-sale company: one full load of the page
// (the 200 rows listed, the period's total, the previous period's and the
// count and sum of what the search finds) for each text the user has typed so
// far, on the company file and as a LAN register over loopback.
#include "bench_company.h"
#include "data/models/customer.h"
#include "data/models/sale.h"
#include "db/app_exec.h"
#include "support/lan_company.h"
#include "ui/ventas/sales_history.h"

#include <QCoreApplication>
#include <QTime>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSales = 100'000;
constexpr int kCustomers = 2'000;
// Spreads the sales evenly: 365 days over 100,000 sales is one every 315 seconds, about 274 a day.
constexpr int kDays = 365;

// Follows the typing of a name and then of a reference, key by key. "V-2" begins every seeded
// reference dated in the 2020s, and "%" is a wildcard in SQL LIKE.
const QStringList kTyped = {"", "a", "an", "ana", "V", "V-", "V-2", "%"};
const QStringList kPeriods = {SalesHistory::kToday, SalesHistory::kWeek, SalesHistory::kAll};

// Customers are committed first because the sales point at them by id, counting on ids 1 to
// kCustomers.
void seed(AppDb& db) {
    const QStringList names = {"Ana", "Beto", "Carla", "Dunia", "Elvin", "Fanny", "Gustavo"};
    db.transaction([&](AppExec& exec) {
        auto customers = exec.batch();
        for (int i = 0; i < kCustomers; ++i) {
            Customer c;
            c.name = names.at(i % names.size()) + QStringLiteral(" Cliente %1").arg(i);
            customers->insert(QStringLiteral("customers"), c.toMap());
        }
        customers->commit(true);
        auto sales = exec.batch();
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < kSales; ++i) {
            Sale s;
            // Goes back in time from now. The cast comes before the product, which reaches about
            // 3.15e12 and would overflow an int.
            s.date = now.addSecs(-static_cast<qint64>(i) * kDays * 24 * 3600 / kSales);
            // The four digits repeat every 10,000 sales, but those lie 36.5 days apart, so the
            // date keeps the references distinct.
            s.reference = QStringLiteral("V-%1-%2")
                              .arg(s.date.toString(QStringLiteral("yyMMdd")))
                              .arg(i % 10'000, 4, 10, QLatin1Char('0'));
            // Every third sale has no customer; sale 4 goes to customer 5.
            s.customerId = i % 3 == 0 ? std::nullopt : std::optional<qint64>(1 + i % kCustomers);
            s.subtotal = s.total = s.paid = 10 + i % 500;
            // One sale in 50 is voided, 2,000 in all.
            if (i % 50 == 0)
                s.voidedAt = QStringLiteral("2026-01-01T00:00:00.000");
            sales->insert(QStringLiteral("sales"), s.toMap());
        }
        sales->commit(true);
    });
}

void BM_HistoryLoad(benchmark::State& state) {
    SalesHistory history;
    history.setPeriod(kPeriods.at(state.range(0)));
    const QString typed = kTyped.at(state.range(1));
    for (auto _ : state) {
        history.load(typed);
        benchmark::DoNotOptimize(history.count());
    }
    // The benchmark's name shows only indexes, such as typed:3, so the label spells out the period
    // and the text, here "ana".
    state.SetLabel(QString(history.period() + QStringLiteral(" \"") + typed + u'"').toStdString());
    state.counters["found"] = history.count();
}

// Three periods by eight texts make 24 runs; the fixed five iterations bound the time they take.
void historyArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"period", "typed"});
    for (int period = 0; period < kPeriods.size(); ++period)
        for (int typed = 0; typed < kTyped.size(); ++typed)
            bench->Args({period, typed});
    bench->Iterations(5)->Unit(benchmark::kMillisecond);
}

void BM_LanHistoryLoad(benchmark::State& state) {
    // Not used by name: it has to live until the loads are done, and it is set up and torn down
    // outside the timed loop.
    LanCompany lan;
    BM_HistoryLoad(state);
}

BENCHMARK(BM_HistoryLoad)->Apply(historyArgs);
BENCHMARK(BM_LanHistoryLoad)->Apply(historyArgs);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    seed(company.open());
    return BenchCompany::run(argc, argv);
}
