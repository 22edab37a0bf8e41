// Importing a catalogue file: reading 100,000 rows as CSV and as a workbook
// (written by openpyxl), writing them into an empty company, writing them
// again as updates of those 100,000 products, and 10,000 rows as a LAN
// register over loopback; beside bare SQLite making the same rows in groups
// of the same size. Each import reports its rows per second, the process's
// peak memory, the longest time between two groups of rows, and the longest
// another till waited meanwhile for the company's write lock.
#include "bench_company.h"
#include "data/company/local_db.h"
#include "data/import/product_importer.h"
#include "db/app_exec.h"
#include "support/lan_company.h"
#include "waiting_till.h"
#include "support/process_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include "support/debian_python.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kRows = 100'000;
constexpr int kLanRows = 10'000;
constexpr int kBareGroupRows = 500;

// The directory is made on the first call and removed when the process exits. The CSV, the
// workbook and the numbered company files share it, so their names must not clash.
QString folder() {
    static QTemporaryDir dir;
    return dir.path();
}

// A shop's price list: eight columns, a category in 40, prices `priceShift` up.
QByteArray catalogueCsv(int rows, int priceShift = 0) {
    // Every value depends on i alone. Row 1 reads "Producto de prueba 1,7501000000001,Categoría
    // 1,Unidad,2.25,3.50,1,Marca 1"; with a priceShift of 3 only its price changes, to 6.50. Codes
    // therefore stay the same between two calls, which is what lets a second file update the
    // products of the first.
    QByteArray text = "nombre,codigo,categoria,unidad,costo,precio,stock,marca\n";
    for (int i = 1; i <= rows; ++i)
        text += QStringLiteral(
                    "Producto de prueba %1,75010%2,Categoría %3,Unidad,%4.25,%5.50,%6,"
                    "Marca %7\n")
                    .arg(i)
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .arg(i % 40)
                    .arg(i % 300 + 1)
                    .arg(i % 500 + 2 + priceShift)
                    .arg(i % 90)
                    .arg(i % 25)
                    .toUtf8();
    return text;
}

QByteArray workbookOf(const QByteArray& csv) {
    const QString csvPath = folder() + "/catalogue.csv";
    const QString bookPath = folder() + "/catalogue.xlsx";
    QFile out(csvPath);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the CSV");
    out.write(csv);
    // Closing flushes the buffered bytes, so Python reads the whole file.
    out.close();
    QProcess python;
    python.start(debianPython(), {"-c",
                                  "import csv,sys\n"
                                  "from openpyxl import Workbook\n"
                                  "book=Workbook(write_only=True)\n"
                                  "sheet=book.create_sheet()\n"
                                  "for row in csv.reader(open(sys.argv[1],encoding='utf-8')):\n"
                                  "    sheet.append(row)\n"
                                  "book.save(sys.argv[2])\n",
                                  csvPath, bookPath});
    // The limit is in milliseconds, ten minutes. A timeout and a failing script both end in the
    // exception.
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        throw std::runtime_error("openpyxl could not write the workbook");
    QFile book(bookPath);
    if (!book.open(QIODevice::ReadOnly))
        throw std::runtime_error("no workbook");
    return book.readAll();
}

const QByteArray& csvBytes() {
    // Built on the first call and kept for the process, so the full-size benchmarks all read the
    // same bytes.
    static const QByteArray bytes = catalogueCsv(kRows);
    return bytes;
}

// A fresh company file, open in the holder.
void openFreshCompany() {
    // The counter gives each call a new file name, empresa-1.db, then empresa-2.db, so no run
    // finds rows left by an earlier one.
    static int made = 0;
    LocalDb::instance().close();
    LocalDb::instance().switchTo(folder() + QStringLiteral("/empresa-%1.db").arg(++made), false);
}

// Imports `rows` on `db` and sets the counters of one import.
void importCounted(benchmark::State& state, AppDb& db, const TextRows& rows) {
    // Call this with the timer paused; it returns with the timer paused again. Only the import
    // runs on the clock, while the till competes for the same company file.
    QElapsedTimer sinceReport;
    qint64 longestGroupMs = 0;
    ProcessMemory::resetPeak();
    WaitingTill till(LocalDb::instance().filePath());
    state.ResumeTiming();
    sinceReport.start();
    // restart() returns the milliseconds since the previous report and starts counting again.
    // Reports at 40, 90 and 200 ms give gaps of 40, 50 and 110, so 110 is kept. The first gap runs
    // from the start of the import; the time after the last report is not measured.
    const ImportResult result =
        ProductImporter(db, QStringLiteral("bench")).importProducts(rows, [&](int, int) {
            longestGroupMs = std::max(longestGroupMs, sinceReport.restart());
        });
    state.PauseTiming();
    if (!result.errors.isEmpty())
        state.SkipWithError(result.errors.first().toStdString().c_str());
    // The header row is not counted. kIsRate divides by the measured time without multiplying by
    // iterations, so the figure is right only for benchmarks registered with one iteration.
    state.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(rows.size() - 1), benchmark::Counter::kIsRate);
    state.counters["longest_group_ms"] = static_cast<double>(longestGroupMs);
    state.counters["longest_sale_wait_ms"] = static_cast<double>(till.longestWaitMs());
    state.counters["peak_MiB"] = static_cast<double>(ProcessMemory::peakMiB());
}

void BM_ReadRowsCsv(benchmark::State& state) {
    ProcessMemory::resetPeak();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductImporter::readRows(csvBytes(), "csv"));
    // This kind of counter multiplies by the iterations before dividing by the time: 4 iterations
    // in 2 seconds would show 200,000 rows per second.
    state.counters["rows_per_s"] =
        benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = static_cast<double>(ProcessMemory::peakMiB());
}
BENCHMARK(BM_ReadRowsCsv)->Unit(benchmark::kMillisecond);

void BM_ReadRowsXlsx(benchmark::State& state) {
    // The workbook is written before the loop and before the peak is reset, so neither figure
    // includes making it.
    const QByteArray book = workbookOf(csvBytes());
    ProcessMemory::resetPeak();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductImporter::readRows(book, "xlsx"));
    state.counters["rows_per_s"] =
        benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = static_cast<double>(ProcessMemory::peakMiB());
    state.counters["file_MiB"] = static_cast<double>(book.size()) / (1024 * 1024);
}
// A fixed count keeps the library from calling the function again to find one, which would write
// the workbook anew each time.
BENCHMARK(BM_ReadRowsXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportIntoEmptyCompany(benchmark::State& state) {
    const TextRows rows = ProductImporter::readRows(csvBytes(), "csv");
    for (auto _ : state) {
        state.PauseTiming();
        openFreshCompany();
        const std::unique_ptr<AppDb> db = LocalDb::instance().database().openSibling();
        importCounted(state, *db, rows);
        // importCounted leaves the timer paused, and the library stops it itself when the loop
        // ends, so it must be running by then.
        state.ResumeTiming();
    }
}
// Real time also counts waits for the disk and for locks, which CPU time leaves out.
BENCHMARK(BM_ImportIntoEmptyCompany)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ImportAsUpdatesOf100kProducts(benchmark::State& state) {
    const TextRows created = ProductImporter::readRows(csvBytes(), "csv");
    // Same codes with prices 3 higher, so each row meets an existing product and brings it a
    // different price.
    const TextRows repriced = ProductImporter::readRows(catalogueCsv(kRows, 3), "csv");
    for (auto _ : state) {
        state.PauseTiming();
        openFreshCompany();
        const std::unique_ptr<AppDb> db = LocalDb::instance().database().openSibling();
        // The first import runs while the timer is paused; it only creates the products to update.
        ProductImporter(*db, QStringLiteral("bench")).importProducts(created);
        importCounted(state, *db, repriced);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportAsUpdatesOf100kProducts)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_ImportAsLanRegister(benchmark::State& state) {
    const TextRows rows = ProductImporter::readRows(catalogueCsv(kLanRows), "csv");
    for (auto _ : state) {
        state.PauseTiming();
        openFreshCompany();
        LanCompany lan;
        // Declared after the server, so the connection is destroyed before it.
        const std::unique_ptr<AppDb> db = LocalDb::instance().database().openSibling();
        importCounted(state, *db, rows);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportAsLanRegister)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same rows made with sqlite3 alone: the code looked up, the category
// kept, the product and its log entry inserted, 500 rows a transaction.
class BareImport {
public:
    explicit BareImport(const QString& file) {
        // Without the create flag a missing file is an error. The tables must exist too, or
        // preparing the statements throws.
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        find_ = prepare("SELECT id FROM products WHERE code = ?");
        category_ = prepare("INSERT OR IGNORE INTO categories (name) VALUES (?)");
        product_ = prepare(
            "INSERT INTO products (code, name, category, unit, cost, price, stock, brand) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        entry_ = prepare(
            "INSERT INTO activity_log (date, kind, description, reference, user_name) "
            "VALUES (datetime('now'), 'product', ?, ?, 'bench')");
    }
    ~BareImport() {
        // Statements are finalized before their connection is closed.
        for (sqlite3_stmt* statement : {find_, category_, product_, entry_})
            sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }

    void write(const TextRows& rows) {
        // Row 0 is the header. At least one row must follow it, because the closing COMMIT fails
        // when no transaction was begun.
        for (qsizetype i = 1; i < rows.size(); ++i) {
            // A group starts at rows 1, 501, 1001 and so on; each start but the first commits the
            // group before it. With 100,000 rows the last starts at 99,501 and is committed after
            // the loop.
            if ((i - 1) % kBareGroupRows == 0)
                exec(i == 1 ? "BEGIN IMMEDIATE" : "COMMIT; BEGIN IMMEDIATE");
            const TextRow& row = rows.at(i);
            bind(find_, {row.at(1)});
            // Stepped directly because a found code returns SQLITE_ROW, which step() treats as an
            // error. The result is ignored: only the cost of the lookup matters here.
            sqlite3_step(find_);
            // A statement must be reset before new values can be bound to it.
            sqlite3_reset(find_);
            bind(category_, {row.at(2)});
            step(category_);
            // The file has the name first and the code second; the INSERT takes the code first.
            bind(product_, {row.at(1), row.at(0), row.at(2), row.at(3), row.at(4), row.at(5),
                            row.at(6), row.at(7)});
            step(product_);
            bind(entry_, {"Creó \"" + row.at(0) + "\"", row.at(1)});
            step(entry_);
        }
        exec("COMMIT");
    }

private:
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return statement;
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    static void bind(sqlite3_stmt* statement, const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i) {
            const QByteArray text = texts.at(i).toUtf8();
            // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy the text, since the
            // byte array is gone after this pass.
            sqlite3_bind_text(statement, i + 1, text.constData(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
    }
    void step(sqlite3_stmt* statement) {
        // Only for statements that return no rows. An insert skipped by OR IGNORE also ends in
        // SQLITE_DONE.
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(statement);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* category_ = nullptr;
    sqlite3_stmt* product_ = nullptr;
    sqlite3_stmt* entry_ = nullptr;
};

void BM_BareSqliteIntoEmptyCompany(benchmark::State& state) {
    const TextRows rows = ProductImporter::readRows(csvBytes(), "csv");
    for (auto _ : state) {
        state.PauseTiming();
        openFreshCompany();
        // The path is taken while the company is still open; the holder is then closed so that the
        // bare connection has the file to itself.
        const QString file = LocalDb::instance().filePath();
        LocalDb::instance().close();
        BareImport bare(file);
        state.ResumeTiming();
        bare.write(rows);
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BareSqliteIntoEmptyCompany)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    // Each import benchmark later closes this company and opens a fresh file in its place.
    company.open();
    return BenchCompany::run(argc, argv);
}
