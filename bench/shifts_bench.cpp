// Sales per paid hour (`ShiftRepository::productivity`) over one year of a
// shop with 8 people: 2,000 shifts and 150,000 sales with one line each.
#include "bench_company.h"
#include "core/date_time_text.h"
#include "data/cash/shift_repository.h"
#include "db/app_exec.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kDays = 365;
constexpr int kUsers = 8;
constexpr int kShifts = 2'000;
constexpr int kSales = 150'000;

// Counts today as one of the kDays days, so the year starts 364 days ago at 07:00. Seeding and the
// measured period both start here.
QDateTime firstDay() {
    return QDateTime(QDate::currentDate().addDays(-(kDays - 1)), QTime(7, 0));
}

// Everything goes into one batch, 302,008 inserts, with users ahead of the shifts and sales that
// refer to them by id.
void seed(AppDb& db) {
    db.transaction([](AppExec& exec) {
        auto rows = exec.batch();
        for (int u = 1; u <= kUsers; ++u)
            rows->insert(QStringLiteral("users"),
                         {{QStringLiteral("name"), QStringLiteral("Persona %1").arg(u)},
                          {QStringLiteral("username"), QStringLiteral("p%1").arg(u)},
                          {QStringLiteral("pin"), QStringLiteral("x")},
                          {QStringLiteral("role"), QStringLiteral("cajero")},
                          {QStringLiteral("commission_percent"), 2.0}});
        for (int n = 0; n < kShifts; ++n) {
            // Starts a shift every 15,768 seconds, about 4 h 23 min, so shifts of different people
            // overlap. One person's come round every eighth, 35 hours apart, so their own 8-hour
            // shifts never do. The qint64 keeps the product from overflowing an int.
            const QDateTime start = firstDay().addSecs(qint64(n) * kDays * 86400 / kShifts);
            rows->insert(
                QStringLiteral("shifts"),
                {{QStringLiteral("user_id"), qint64(n % kUsers + 2)},
                 {QStringLiteral("user_name"), QStringLiteral("Persona %1").arg(n % kUsers + 1)},
                 {QStringLiteral("started_at"), DateTimeText::isoLocal(start)},
                 {QStringLiteral("ended_at"), DateTimeText::isoLocal(start.addSecs(8 * 3600))}});
        }
        for (int n = 0; n < kSales; ++n) {
            const QString date =
                DateTimeText::isoLocal(firstDay().addSecs(qint64(n) * kDays * 86400 / kSales));
            rows->insert(QStringLiteral("sales"),
                         {{QStringLiteral("reference"), QStringLiteral("V-%1").arg(n + 1)},
                          {QStringLiteral("date"), date},
                          {QStringLiteral("user_id"), qint64(n % kUsers + 2)},
                          {QStringLiteral("total"), 115.0}});
            // The sale's id is taken to be n + 1, so sales must go in in this order into an empty
            // table. The single line equals the sale's total: 115, of which 15 is tax.
            rows->insert(QStringLiteral("sale_items"),
                         {{QStringLiteral("sale_id"), qint64(n + 1)},
                          {QStringLiteral("code"), QStringLiteral("X")},
                          {QStringLiteral("name"), QStringLiteral("Artículo")},
                          {QStringLiteral("qty"), 1.0},
                          {QStringLiteral("price"), 115.0},
                          {QStringLiteral("total"), 115.0},
                          {QStringLiteral("tax"), 15.0}});
        }
        rows->commit(true);
    });
}

void BM_ProductivityYear(benchmark::State& state) {
    const ShiftRepository repo;
    const QDateTime from = firstDay();
    // Reaches the last millisecond of today, so today's sales count too.
    const QDateTime to = QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999));
    qsizetype people = 0;
    for (auto _ : state)
        people = repo.productivity(from, to).size();
    // Shows how many entries the last call returned, a quick check that the query found the seeded
    // people.
    state.counters["people"] = static_cast<double>(people);
}

BENCHMARK(BM_ProductivityYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    seed(company.open());
    return BenchCompany::run(argc, argv);
}
