// The commit of a 5-line sale through SaleRepository::create, against a bare
// SQLite transaction that writes the same rows with statements prepared once:
// what the engine's checks, stock operation and row mapping cost on top of
// the writes themselves.
#include "bench_company.h"
#include "core/date_time_text.h"
#include "data/company/local_db.h"
#include "data/models/product.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <stdexcept>

namespace {

// The benchmarks share these sizes: saleLines wraps its product numbers at kProducts, so it only
// names products that seedProducts has inserted.
constexpr int kProducts = 1000;
constexpr int kLines = 5;
// A line takes 1 to 5 units, so with a billion on hand the stock stays far from zero through a
// run, and a double still holds each whole balance exactly.
constexpr double kStartStock = 1e9;

// Pads the number with zeros to five digits: 7 gives P00007. Seeding and sale lines both take the
// code from here, so a line's code matches its product's.
QString codeOf(int i) {
    return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Insertion order matters: saleLines takes product i to have id i + 1, which holds when the rows
// go in from 0 upwards into a table that has given out no ids yet.
void seedProducts(AppDb& db) {
    db.transaction([](AppExec& exec) {
        auto batch = exec.batch();
        for (int i = 0; i < kProducts; ++i) {
            Product p;
            p.code = codeOf(i);
            p.name = QStringLiteral("Producto %1").arg(i);
            p.price = 10 + i % 90;
            p.stock = kStartStock;
            batch->insert(QStringLiteral("products"), p.toMap());
        }
        batch->commit(true);
    });
}

// Puts each line on a different product: the step of 197 gives offsets 0, 197, 394, 591 and 788,
// all below kProducts. With start 7919 the products are 919, 116, 313, 510 and 707, in quantities
// 1 to 5.
QList<SaleItem> saleLines(int start) {
    QList<SaleItem> items;
    for (int l = 0; l < kLines; ++l) {
        const int i = (start + l * 197) % kProducts;
        SaleItem item;
        item.productId = i + 1;
        item.code = codeOf(i);
        item.name = QStringLiteral("Producto %1").arg(i);
        item.qty = 1 + l;
        // Has to stay the formula of seedProducts for the line to carry the catalogue price:
        // product 919 gives 10 + 19 = 29.
        item.price = 10 + i % 90;
        items << item;
    }
    return items;
}

void BM_CreateFiveLineSale(benchmark::State& state) {
    SaleRepository repo;
    int i = 0;
    for (auto _ : state) {
        SaleOptions options;
        options.userName = QStringLiteral("bench");
        // Both benchmarks advance by 7919 and build the lines inside the timed loop, so that cost
        // is in both figures. 7919 leaves 919 modulo 1000, which shares no factor with 1000, so
        // the first line goes through the whole catalogue before repeating a product.
        benchmark::DoNotOptimize(repo.create(std::nullopt, saleLines(i += 7919), options));
    }
}
BENCHMARK(BM_CreateFiveLineSale)->Unit(benchmark::kMicrosecond);

// The same rows written by hand: the counter, the sale, its lines and
// payment, each product's stock and movement, and the activity entry.
class BareSale {
public:
    // Opens a connection of its own to the company file, which must already exist because the
    // flags do not allow creating it.
    explicit BareSale(const QString& path) {
        check(sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr));
        // While another connection holds the write lock, BEGIN IMMEDIATE retries for up to 25
        // seconds before it fails as busy.
        sqlite3_busy_timeout(db_, 25000);
        exec("PRAGMA journal_mode = WAL");
        // The order must be that of the enum below, whose values index both this array and
        // statements_; a statement added in one place only would make step run the wrong SQL.
        const std::array<const char*, kStatements> sql = {
            "BEGIN IMMEDIATE",
            "COMMIT",
            "INSERT OR REPLACE INTO app_meta (key, value) VALUES ('bare_seq', ?)",
            "INSERT INTO sales (reference, date, subtotal, tax, total, paid, payment_method, "
            "status) "
            "VALUES (?, ?, ?, ?, ?, ?, 'Efectivo', 'paid')",
            "INSERT INTO sale_items (sale_id, product_id, code, name, qty, price, total, tax, "
            "list_price, unit_factor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
            "INSERT INTO sale_payments (sale_id, date, method, amount, note) "
            "VALUES (?, ?, 'Efectivo', ?, '')",
            "UPDATE products SET stock = stock - ? WHERE id = ?",
            "INSERT INTO stock_moves (product_id, code, date, kind, qty, balance, reference, "
            "user_name, price) VALUES (?, ?, ?, 'sale', ?, "
            "(SELECT stock FROM products WHERE id = ?), ?, 'bench', ?)",
            "INSERT INTO activity_log (date, kind, description, reference, user_name) "
            "VALUES (?, 'sale', ?, ?, 'bench')",
        };
        for (int s = 0; s < kStatements; ++s)
            check(sqlite3_prepare_v2(db_, sql[s], -1, &statements_[s], nullptr));
    }
    ~BareSale() {
        for (sqlite3_stmt* s : statements_)
            sqlite3_finalize(s);
        sqlite3_close_v2(db_);
    }

    // Every item must carry a productId, as those from saleLines do. For the lines of start 7919
    // the total is 29 + 72 + 159 + 280 + 435 = 975.
    void write(const QList<SaleItem>& items, qint64 counter) {
        const QByteArray now = DateTimeText::isoLocalNow().toUtf8();
        const QByteArray reference = QStringLiteral("B-%1").arg(counter).toUtf8();
        double total = 0;
        for (const SaleItem& item : items)
            total += item.qty * item.price;
        step(kBegin);
        bindInt(kCounter, 1, counter);
        step(kCounter);
        bindText(kSale, 1, reference);
        bindText(kSale, 2, now);
        for (int column = 3; column <= 6; ++column)
            sqlite3_bind_double(statements_[kSale], column, total);
        step(kSale);
        // Read before the lines go in, since each later insert on this connection replaces the
        // last row id.
        const qint64 saleId = sqlite3_last_insert_rowid(db_);
        for (const SaleItem& item : items) {
            const QByteArray code = item.code.toUtf8();
            bindInt(kLine, 1, saleId);
            bindInt(kLine, 2, *item.productId);
            bindText(kLine, 3, code);
            bindText(kLine, 4, item.name.toUtf8());
            sqlite3_bind_double(statements_[kLine], 5, item.qty);
            sqlite3_bind_double(statements_[kLine], 6, item.price);
            sqlite3_bind_double(statements_[kLine], 7, item.qty * item.price);
            sqlite3_bind_double(statements_[kLine], 8, 0);
            sqlite3_bind_double(statements_[kLine], 9, item.price);
            step(kLine);
            // The stock goes down before the movement is inserted, because the movement's balance
            // is a subselect on products.stock: 1e9 less 3 units gives 999,999,997. In the other
            // order it would record the stock before the sale.
            sqlite3_bind_double(statements_[kStock], 1, item.qty);
            bindInt(kStock, 2, *item.productId);
            step(kStock);
            bindInt(kMove, 1, *item.productId);
            bindText(kMove, 2, code);
            bindText(kMove, 3, now);
            sqlite3_bind_double(statements_[kMove], 4, -item.qty);
            bindInt(kMove, 5, *item.productId);
            bindText(kMove, 6, reference);
            sqlite3_bind_double(statements_[kMove], 7, item.price);
            step(kMove);
        }
        bindInt(kPayment, 1, saleId);
        bindText(kPayment, 2, now);
        sqlite3_bind_double(statements_[kPayment], 3, total);
        step(kPayment);
        step(kCommit);
        // The transaction has ended by here, so this insert commits on its own: one call makes two
        // commits.
        bindText(kActivity, 1, now);
        bindText(kActivity, 2, QByteArrayLiteral("Cobró una venta"));
        bindText(kActivity, 3, reference);
        step(kActivity);
    }

private:
    enum {
        kBegin,
        kCommit,
        kCounter,
        kSale,
        kLine,
        kPayment,
        kStock,
        kMove,
        kActivity,
        // Stays last: its value is the number of statements and sizes both arrays.
        kStatements
    };

    // Takes the success codes of open, prepare, bind and step alike, so one test serves them;
    // anything else throws with the connection's last message.
    void check(int rc) const {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    void exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }
    void step(int s) {
        check(sqlite3_step(statements_[s]));
        // Without the reset the statement could not take new bindings for the next row. The old
        // values survive it, so write binds each parameter again before stepping.
        sqlite3_reset(statements_[s]);
    }
    void bindInt(int s, int column, qint64 value) {
        sqlite3_bind_int64(statements_[s], column, value);
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which lets write pass temporaries such
    // as item.name.toUtf8().
    void bindText(int s, int column, const QByteArray& text) {
        sqlite3_bind_text(statements_[s], column, text.constData(), int(text.size()),
                          SQLITE_TRANSIENT);
    }

    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, kStatements> statements_{};
};

// The connection is opened and its statements prepared before the loop, so only the writes and the
// building of the lines are timed.
void BM_BareTransactionSameRows(benchmark::State& state) {
    BareSale bare(LocalDb::instance().filePath());
    int i = 0;
    qint64 counter = 0;
    for (auto _ : state)
        bare.write(saleLines(i += 7919), ++counter);
}
BENCHMARK(BM_BareTransactionSameRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    seedProducts(company.open());
    return BenchCompany::run(argc, argv);
}
