// Stock counts on the 100,000-product company: creating a count of the whole
// inventory, finishing a count of 5,000 lines that all differ, on the file and
// as a LAN register over loopback; and one product's stock history over
// 100,000 movements beside bare sqlite3 running the same statements. The
// finishes report how long another till waited meanwhile for the company's
// write lock; the finish is a single transaction, so its own time is how
// long it holds that lock.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "data/company/local_db.h"
#include "data/stock/audit_repository.h"
#include "data/stock/stock_move_repository.h"
#include "db/app_exec.h"
#include "support/lan_company.h"
#include "waiting_till.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kProducts = 100'000;
constexpr int kMoves = 100'000;
constexpr int kHistoryLimit = 500;
// Product 2 (id 3): of a category the finished counts leave alone.
constexpr int kHistoryIndex = 2;
constexpr qint64 kHistoryProduct = kHistoryIndex + 1;
// Two of the catalogue's 40 categories: 5,000 products.
const QStringList kFinishedCategories = {BenchCatalogue::category(0), BenchCatalogue::category(1)};

// The company file, also while the holder reaches it through the LAN.
QString& companyFile() {
    static QString file;
    return file;
}

void seedHistory(AppDb& db) {
    // The moves lie one minute apart. Every third one brings in 5 and the others take out 1, so
    // the totals over all 100,000 are 166,665 in and 66,667 out. The balance is a fixed 50 and not
    // a running one, and the rows go straight into the table without touching the product's stock.
    db.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO stock_moves (product_id, code, date, kind, reference, qty, balance) "
        "SELECT ?, ?, strftime('%Y-%m-%dT%H:%M:%S.000', '2024-01-01', '+' || i || ' minutes'), "
        "CASE WHEN i % 3 = 0 THEN 'purchase' ELSE 'sale' END, 'V-' || i, "
        "CASE WHEN i % 3 = 0 THEN 5 ELSE -1 END, 50 FROM n",
        {kMoves, kHistoryProduct, BenchCatalogue::productCode(kHistoryIndex)});
}

void createWholeInventory(benchmark::State& state) {
    qint64 lines = 0;
    for (auto _ : state) {
        const InventoryAudit audit = AuditRepository().create({}, "Todo", "bench");
        state.PauseTiming();
        lines = AuditRepository().itemsOf(*audit.id).size();
        // Removing the count keeps the rounds alike: the next one starts without it and the tables
        // do not grow.
        AuditRepository().remove(*audit.id);
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void finishEveryLineDiffering(benchmark::State& state) {
    int applied = 0;
    qint64 longestWait = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const InventoryAudit audit = AuditRepository().create(kFinishedCategories, "", "bench");
        // One more than the system quantity on every line makes them all differ, so the finish has
        // an adjustment to make for each.
        LocalDb::instance().database().rawUpdate(
            "UPDATE audit_items SET counted = system_qty + 1 WHERE audit_id = ?", {*audit.id});
        {
            // The till works against the company file itself, also in the LAN runs. Its block
            // encloses the finish, so it is in place before the clock starts and gone before the
            // count is removed; its own start and end fall in the paused stretches.
            WaitingTill till(companyFile());
            state.ResumeTiming();
            applied = AuditRepository().finish(audit, "bench");
            state.PauseTiming();
            // The counter keeps the worst wait of all the rounds, while applied holds the lines of
            // the last one.
            longestWait = std::max(longestWait, till.longestWaitMs());
        }
        AuditRepository().remove(*audit.id);
        state.ResumeTiming();
    }
    state.counters["lines"] = applied;
    state.counters["longest_sale_wait_ms"] = static_cast<double>(longestWait);
}

void BM_CreateWholeInventory(benchmark::State& state) {
    createWholeInventory(state);
}
// The wall clock is used because the CPU time of the benchmark's thread would leave out its waits
// on the disk and, in the LAN runs, on the other end.
BENCHMARK(BM_CreateWholeInventory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CreateWholeInventoryAsLanRegister(benchmark::State& state) {
    // The register lasts as long as this object, so the repositories created in the shared body
    // work over the LAN without any change to it.
    LanCompany lan;
    createWholeInventory(state);
}
BENCHMARK(BM_CreateWholeInventoryAsLanRegister)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_Finish5000Lines(benchmark::State& state) {
    finishEveryLineDiffering(state);
}
BENCHMARK(BM_Finish5000Lines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Finish5000LinesAsLanRegister(benchmark::State& state) {
    LanCompany lan;
    finishEveryLineDiffering(state);
}
BENCHMARK(BM_Finish5000LinesAsLanRegister)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BM_HistoryOf(benchmark::State& state) {
    qint64 total = 0;
    for (auto _ : state) {
        const StockMoveRepository::History history =
            StockMoveRepository().historyOf(kHistoryProduct, std::nullopt, {}, kHistoryLimit);
        // The list is capped at 500 moves, so the counter takes the total from the history and not
        // the size of the list.
        total = history.total;
        benchmark::DoNotOptimize(history.moves.size());
    }
    state.counters["moves"] = static_cast<double>(total);
}
BENCHMARK(BM_HistoryOf)->Unit(benchmark::kMillisecond);

void BM_HistoryOfAsLanRegister(benchmark::State& state) {
    LanCompany lan;
    BM_HistoryOf(state);
}
BENCHMARK(BM_HistoryOfAsLanRegister)->Unit(benchmark::kMillisecond);

// The history's two statements with sqlite3 alone, every value read as stored.
class BareHistory {
public:
    explicit BareHistory(const QString& file) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        // Both statements are prepared once, so read() times the binding, stepping and decoding
        // but no parsing.
        moves_ = prepare(
            "SELECT * FROM stock_moves WHERE product_id = ? ORDER BY date DESC, id DESC LIMIT ?");
        totals_ = prepare(
            "SELECT COUNT(*) AS total, SUM(CASE WHEN qty > 0 THEN qty ELSE 0 END) AS total_in, "
            "SUM(CASE WHEN qty < 0 THEN -qty ELSE 0 END) AS total_out "
            "FROM stock_moves WHERE product_id = ?");
    }
    ~BareHistory() {
        sqlite3_finalize(moves_);
        sqlite3_finalize(totals_);
        sqlite3_close_v2(db_);
    }

    // Runs both statements from binding to reset. SQLite refuses to bind on a statement that was
    // stepped and not reset, so the resets here are what lets the next round bind. The returned
    // sum has no meaning of its own; it puts the values to use, so that the reads cannot be
    // optimized away.
    qint64 read() {
        sqlite3_bind_int64(moves_, 1, kHistoryProduct);
        sqlite3_bind_int(moves_, 2, kHistoryLimit);
        qint64 cells = 0;
        while (sqlite3_step(moves_) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(moves_); ++c)
                cells += readValue(c);
        }
        sqlite3_reset(moves_);
        sqlite3_bind_int64(totals_, 1, kHistoryProduct);
        // An aggregate without GROUP BY gives exactly one row, even for a product with no moves.
        // Only the count is fetched, but SQLite has worked out both sums by then.
        if (sqlite3_step(totals_) == SQLITE_ROW)
            cells += sqlite3_column_int64(totals_, 0);
        sqlite3_reset(totals_);
        return cells;
    }

private:
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return statement;
    }
    // Reads the value in its stored type so that SQLite converts nothing. Text is decoded into a
    // QString, which puts the decoding in the time, and adds its length; nulls and blobs add 0.
    qint64 readValue(int column) {
        switch (sqlite3_column_type(moves_, column)) {
            case SQLITE_INTEGER:
                return sqlite3_column_int64(moves_, column);
            case SQLITE_FLOAT:
                return static_cast<qint64>(sqlite3_column_double(moves_, column));
            case SQLITE_TEXT:
                return QString::fromUtf8(
                           reinterpret_cast<const char*>(sqlite3_column_text(moves_, column)),
                           sqlite3_column_bytes(moves_, column))
                    .size();
            default:
                return 0;
        }
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* moves_ = nullptr;
    sqlite3_stmt* totals_ = nullptr;
};

void BM_HistoryOfBareSqlite(benchmark::State& state) {
    BareHistory bare(companyFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.read());
}
BENCHMARK(BM_HistoryOfBareSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    AppDb& db = company.open();
    BenchCatalogue::seed(db, kProducts);
    seedHistory(db);
    // The path is taken here, before a benchmark sets up a LanCompany, so it names the file on
    // disk for the till and for bare sqlite3.
    companyFile() = LocalDb::instance().filePath();
    return BenchCompany::run(argc, argv);
}
