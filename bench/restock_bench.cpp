// The restock suggestions on 100,000 products and two years of sales (200,000
// sales, about 600,000 lines, some in boxes of 12, one in 40 voided): what to
// buy and the idle stock, on the company file and as a LAN register over
// loopback, beside the same statements through sqlite3 alone. Before the runs
// the query plan of each statement goes to the standard error.
#include "bench_company.h"
#include "bench_sales.h"
#include "core/clock.h"
#include "data/stock/restock_repository.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/recording_exec.h"

#include <QCoreApplication>
#include <QHash>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;

// Stock from 0 to 59, a minimum of 10 on every fourth product, a cost of 70 %
// of the price; one product in 25 is a service or a combo.
void shapeCatalogue(AppDb& db) {
    db.execute(QStringLiteral(
        "UPDATE products SET stock = id % 60, min_stock = CASE WHEN id % 4 = 0 THEN 10 ELSE 0 END, "
        "cost = round(price * 0.7, 2), type = CASE id % 50 WHEN 0 THEN 'service' "
        "WHEN 25 THEN 'combo' ELSE 'product' END"));
}

// The repository's statement for a list, with its values, as it sent them.
template <typename List>
RecordingExec::Read statementOf(List (RestockRepository::*list)() const) {
    RecordingExec recording(LocalDb::instance().database());
    (RestockRepository(&recording).*list)();
    return recording.reads.last();
}

// sqlite3 alone on the company file: one statement, its values bound, every
// row stepped through and each value read as it is stored, nothing converted.
class BareStatement {
public:
    BareStatement(const QString& file, const RecordingExec::Read& read) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        // The page cache the program's connections keep.
        sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
        statement_ = prepare(read.sql);
        for (int i = 0; i < read.args.size(); ++i) {
            const QByteArray text = read.args.at(i).toString().toUtf8();
            sqlite3_bind_text(statement_, i + 1, text.constData(), int(text.size()),
                              SQLITE_TRANSIENT);
        }
    }
    ~BareStatement() {
        sqlite3_finalize(statement_);
        sqlite3_close_v2(db_);
    }
    BareStatement(const BareStatement&) = delete;
    BareStatement& operator=(const BareStatement&) = delete;

    qint64 rows() {
        qint64 count = 0;
        const int columns = sqlite3_column_count(statement_);
        while (sqlite3_step(statement_) == SQLITE_ROW) {
            ++count;
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(sqlite3_column_bytes(statement_, column));
        }
        sqlite3_reset(statement_);
        return count;
    }

    // The plan's lines, each indented under its parent.
    QString plan() {
        sqlite3_stmt* explain = prepare(QStringLiteral("EXPLAIN QUERY PLAN ") +
                                        QString::fromUtf8(sqlite3_sql(statement_)));
        for (int i = 1; i <= sqlite3_bind_parameter_count(statement_); ++i)
            sqlite3_bind_text(explain, i, "", 0, SQLITE_STATIC);
        QHash<int, int> depth;
        QString text;
        while (sqlite3_step(explain) == SQLITE_ROW) {
            const int id = sqlite3_column_int(explain, 0);
            depth[id] = depth.value(sqlite3_column_int(explain, 1), -1) + 1;
            text +=
                QString(depth[id] * 2, u' ') +
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3))) +
                u'\n';
        }
        sqlite3_finalize(explain);
        return text;
    }

private:
    sqlite3_stmt* prepare(const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return statement;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

template <typename List>
void listed(benchmark::State& state, List (RestockRepository::*list)() const) {
    qsizetype rows = 0;
    for (auto _ : state)
        rows = (RestockRepository().*list)().size();
    state.counters["rows"] = static_cast<double>(rows);
}

template <typename List>
void bare(benchmark::State& state, List (RestockRepository::*list)() const) {
    BareStatement statement(LocalDb::instance().filePath(), statementOf(list));
    qint64 rows = 0;
    for (auto _ : state)
        rows = statement.rows();
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_WhatToBuy(benchmark::State& state) {
    listed(state, &RestockRepository::whatToBuy);
}
void BM_LanWhatToBuy(benchmark::State& state) {
    LanCompany lan;
    listed(state, &RestockRepository::whatToBuy);
}
void BM_BareWhatToBuy(benchmark::State& state) {
    bare(state, &RestockRepository::whatToBuy);
}
void BM_DeadStock(benchmark::State& state) {
    listed(state, &RestockRepository::deadStock);
}
void BM_LanDeadStock(benchmark::State& state) {
    LanCompany lan;
    listed(state, &RestockRepository::deadStock);
}
void BM_BareDeadStock(benchmark::State& state) {
    bare(state, &RestockRepository::deadStock);
}

BENCHMARK(BM_WhatToBuy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanWhatToBuy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWhatToBuy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeadStock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanDeadStock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDeadStock)->Unit(benchmark::kMillisecond);

void printPlans() {
    const QString file = LocalDb::instance().filePath();
    for (const auto& [name, read] :
         {std::pair{"whatToBuy", statementOf(&RestockRepository::whatToBuy)},
          std::pair{"deadStock", statementOf(&RestockRepository::deadStock)}})
        std::fprintf(stderr, "%s:\n%s\n", name, qPrintable(BareStatement(file, read).plan()));
}

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    AppDb& db = LocalDb::instance().database();
    shapeCatalogue(db);
    BenchSales::seed(db, kSales, kProducts, Clock::now().addSecs(-60));
    printPlans();
    return BenchCompany::run(argc, argv);
}
