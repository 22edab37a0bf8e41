// The receivables list on two years of sales (200,000, one in 40 voided) of
// which 10,000 are on credit, 500 voided ones keeping their 'credit' as a void
// does and one in four with a late charge: `creditSales` on the company file
// and as a LAN register over loopback, beside the same statement through
// sqlite3 alone. Before the runs its query plan goes to the standard error.
#include "bare_reads.h"
#include "bench_company.h"
#include "bench_credit_sales.h"
#include "bench_sales.h"
#include "core/clock.h"
#include "counted_lan_company.h"
#include "data/finance/receivable_repository.h"
#include "sized_companies.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;

// What the repository asks, with its one value written in.
constexpr const char* kCreditSales =
    "SELECT s.*, c.name AS registered_name, c.phone AS customer_phone, "
    "c.credit_days AS cust_days, "
    "(SELECT COALESCE(SUM(amount),0) FROM sale_charges WHERE sale_id = s.id) AS charges "
    "FROM sales s LEFT JOIN customers c ON c.id = s.customer_id "
    "WHERE s.status = 'credit' AND s.voided_at = '' ORDER BY s.date ASC";

void printPlan() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(LocalDb::instance().filePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    sqlite3_stmt* explain = nullptr;
    const QByteArray sql = QByteArray("EXPLAIN QUERY PLAN ") + kCreditSales;
    sqlite3_prepare_v2(db, sql.constData(), -1, &explain, nullptr);
    std::fprintf(stderr, "creditSales:\n");
    while (sqlite3_step(explain) == SQLITE_ROW)
        std::fprintf(stderr, "  %s\n", sqlite3_column_text(explain, 3));
    sqlite3_finalize(explain);
    sqlite3_close_v2(db);
}

void listed(benchmark::State& state) {
    qsizetype rows = 0;
    for (auto _ : state)
        rows = ReceivableRepository().creditSales().size();
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_CreditSales(benchmark::State& state) {
    listed(state);
}
// Also what one list sends over the LAN, once outside the timed runs.
void BM_LanCreditSales(benchmark::State& state) {
    CountedLanCompany lan;
    listed(state);
    const CountedLanCompany::Traffic traffic =
        lan.trafficOf([] { ReceivableRepository().creditSales(); });
    state.counters["KiB"] = static_cast<double>(traffic.toPrincipal + traffic.toRegister) / 1024;
    state.counters["requests"] = static_cast<double>(traffic.requests);
}
void BM_BareCreditSales(benchmark::State& state) {
    measureBareReads(state, {kCreditSales});
}

BENCHMARK(BM_CreditSales)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanCreditSales)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCreditSales)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    AppDb& db = LocalDb::instance().database();
    BenchSales::seed(db, kSales, kProducts, Clock::now().addSecs(-60));
    BenchCreditSales::putOnCredit(db, 80);
    printPlan();
    return BenchCompany::run(argc, argv);
}
