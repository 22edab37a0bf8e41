// The cash desk's reload (`CajaPageState::load`: the business, the open
// register, its summary and movements, the closed registers, the day's close
// and the differences by cashier) on two years of a busy shop: 150,000 sales
// with their payments, 730 registers, daily movements, supplier payments and
// returns; on the company file and as a LAN register over loopback.
#include "bench_company.h"
#include "core/date_time_text.h"
#include "data/cash/register_repository.h"
#include "db/app_exec.h"
#include "db/company_schema.h"
#include "support/lan_company.h"
#include "ui/caja/caja_page_state.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// Also the number of registers, one per day. 150,000 sales over 730 days put 205 or 206 sales on a
// day.
constexpr int kDays = 730;
constexpr int kSales = 150'000;
// Cash is listed twice, so picking with `n % 4` gives half of the sale payments to cash and a
// quarter to each of the others.
const QStringList kMethods = {QStringLiteral("Efectivo"), QStringLiteral("Efectivo"),
                              QStringLiteral("Tarjeta"), QStringLiteral("Transferencia")};

// Day 0 is two years ago; the last day is today, whose register stays open.
QDateTime momentOf(int day, int secondsIntoDay) {
    // Day 729 gives today and day 0 gives the date 729 days back.
    const QDate date = QDate::currentDate().addDays(day - (kDays - 1));
    // `secondsIntoDay` counts from 07:00, when the register opens, and not from midnight: 12 *
    // 3600 is 19:00, the closing time.
    return QDateTime(date, QTime(7, 0)).addSecs(secondsIntoDay);
}

// The rows refer to sales by number and not by an id read back, so the company must have no sales
// when this runs: the n-th insert has to get id n + 1.
void seed(AppDb& db) {
    db.transaction([](AppExec& exec) {
        auto rows = exec.batch();
        for (int day = 0; day < kDays; ++day) {
            const bool today = day == kDays - 1;
            // Today's register has its closing columns null, the others are closed with a
            // difference from -3 to 3 (`day % 7` less 3). The four cashiers take turns, so `Cajero
            // 0` has 183 of the 729 closed registers and the others 182 each.
            rows->insert(QStringLiteral("cash_registers"),
                         {{QStringLiteral("user_name"), QStringLiteral("Cajero %1").arg(day % 4)},
                          {QStringLiteral("opened_at"), DateTimeText::isoLocal(momentOf(day, 0))},
                          {QStringLiteral("opening_cash"), 1000.0},
                          {QStringLiteral("status"),
                           today ? QStringLiteral("open") : QStringLiteral("closed")},
                          {QStringLiteral("closed_at"),
                           today ? QVariant() : DateTimeText::isoLocal(momentOf(day, 12 * 3600))},
                          {QStringLiteral("counted_cash"), today ? QVariant() : QVariant(5000.0)},
                          {QStringLiteral("expected_cash"), today ? QVariant() : QVariant(5000.0)},
                          {QStringLiteral("difference"),
                           today ? QVariant() : QVariant(double(day % 7) - 3)}});
            // At 08:00, 09:00 and 10:00: an expense, an income and an expense.
            for (int m = 0; m < 3; ++m)
                rows->insert(QStringLiteral("cash_movements"),
                             {{QStringLiteral("date"),
                               DateTimeText::isoLocal(momentOf(day, 3600 * (m + 1)))},
                              {QStringLiteral("type"),
                               m == 1 ? QStringLiteral("income") : QStringLiteral("expense")},
                              {QStringLiteral("category"), QStringLiteral("Otros")},
                              {QStringLiteral("method"), QStringLiteral("Efectivo")},
                              {QStringLiteral("amount"), 50.0}});
            // Each payment names purchase 1, and no purchase is inserted here.
            rows->insert(QStringLiteral("purchase_payments"),
                         {{QStringLiteral("purchase_id"), qint64(1)},
                          {QStringLiteral("date"), DateTimeText::isoLocal(momentOf(day, 7200))},
                          {QStringLiteral("method"), QStringLiteral("Efectivo")},
                          {QStringLiteral("amount"), 300.0}});
            // The return of day d, at 09:30, names sale d + 1, which is inserted further down.
            // Those are the first 730 sales, which fall on days 0 to 3, so a return is seldom
            // dated on the day of its sale.
            rows->insert(QStringLiteral("returns"),
                         {{QStringLiteral("reference"), QStringLiteral("D-%1").arg(day)},
                          {QStringLiteral("sale_id"), qint64(day + 1)},
                          {QStringLiteral("date"), DateTimeText::isoLocal(momentOf(day, 9000))},
                          {QStringLiteral("total"), 40.0}});
        }
        for (int n = 0; n < kSales; ++n) {
            // Spreads the sales evenly in date order: sales 0 to 205 fall on day 0, sale 206
            // starts day 1, and the last one, 149,999, falls on day 729. Dates rise with the ids
            // from one day to the next.
            const int day = static_cast<int>(qint64(n) * kDays / kSales);
            // One sale every three minutes from 08:00, and after 200 of them back to 08:00, so the
            // last slot is 17:57, before the register closes. The slot follows n and not the day:
            // day 1 starts with sale 206, at 08:18.
            const QString date = DateTimeText::isoLocal(momentOf(day, 3600 + (n % 200) * 180));
            rows->insert(QStringLiteral("sales"),
                         {{QStringLiteral("reference"), QStringLiteral("V-%1").arg(n + 1)},
                          {QStringLiteral("date"), date},
                          {QStringLiteral("total"), 115.0},
                          {QStringLiteral("paid"), 115.0}});
            // One payment for the whole total, with the sale's own date.
            rows->insert(QStringLiteral("sale_payments"),
                         {{QStringLiteral("sale_id"), qint64(n + 1)},
                          {QStringLiteral("date"), date},
                          {QStringLiteral("method"), kMethods.at(n % kMethods.size())},
                          {QStringLiteral("amount"), 115.0}});
        }
        rows->commit(true);
    });
}

// The page state is built once, outside the timing, so from the second pass on it reloads a state
// that is already filled. The two variants below call this function after changing what it runs
// against.
void BM_Load(benchmark::State& state) {
    CajaPageState page;
    for (auto _ : state)
        page.load();
    // Read after the loop, so it costs no measured time; without a summary it is 0. The seed dates
    // 205 sales on the last day (149,795 to 149,999).
    state.counters["sales_today"] = page.registerSummary() ? page.registerSummary()->salesCount : 0;
}

// The same reload as files older than the date indexes had it.
void BM_LoadWithoutDateIndexes(benchmark::State& state) {
    AppDb& db = LocalDb::instance().database();
    const QStringList indexes = {
        QStringLiteral("idx_sale_payments_date"), QStringLiteral("idx_cash_movements_date"),
        QStringLiteral("idx_purchase_payments_date"), QStringLiteral("idx_returns_date"),
        QStringLiteral("idx_cash_registers_opened")};
    // SQLite's `DROP INDEX` without `IF EXISTS` fails on a missing index, so each name in the list
    // must be in the file.
    for (const QString& index : indexes)
        db.execute(QStringLiteral("DROP INDEX ") + index);
    BM_Load(state);
    // The benchmarks share one company: without this the ones that run later would be measured
    // without the indexes, and a repetition of this one would find none to drop.
    CompanySchema::createLookupIndexes(db);
}

// The general close of a busy day, and every closed register summed per cashier.
void BM_DailyClose(benchmark::State& state) {
    const RegisterRepository repo;
    // Day 365, well inside the seeded range: its register is closed and it has a full day's sales.
    const QDateTime day = momentOf(kDays / 2, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.dailyClose(day));
}

void BM_DiffsByCashier(benchmark::State& state) {
    const RegisterRepository repo;
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.diffsByCashier());
}

void BM_LanLoad(benchmark::State& state) {
    // Works by being alive, so it must be built before the page state in `BM_Load` and last until
    // the loop ends.
    LanCompany lan;
    BM_Load(state);
}

// They run in the order of registration, so the LAN load comes after the indexes are back.
BENCHMARK(BM_Load)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithoutDateIndexes)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanLoad)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailyClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffsByCashier)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    // Seeded once, before the benchmarks start; none of their times include it.
    seed(company.open());
    return BenchCompany::run(argc, argv);
}
