// Recording a purchase on 100,000 products: 100 lines, 200 phones with their
// IMEIs, and 100 lines in a company with 2,000 recipes, on the company file
// and as a LAN register over loopback, beside sqlite3 alone writing the same
// rows. The recipe costs refreshed after the commit are also measured alone,
// so the figures show the purchase and the refresh apart.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "data/catalogue/recipe_repository.h"
#include "data/finance/purchase_repository.h"
#include "data/sales/document_reference.h"
#include "db/app_meta.h"
#include "sized_companies.h"
#include "support/lan_company.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Two item builders feed both ways of recording a purchase, the repository's create() and a fixed
// sequence of sqlite3 statements, so the two can be compared on the same lines. A guard object
// adds recipes for the benchmarks that need them and takes them away when they end. The phone
// builder keeps one running number for the whole process, and nothing here removes the recorded
// purchases, so later benchmarks meet the rows that earlier ones left. main opens the sized
// company and sets the purchase counter before it hands over to the benchmark runner.
constexpr int kProducts = 100'000;
constexpr int kLines = 100;
constexpr int kPhones = 200;
constexpr int kRecipes = 2'000;
constexpr int kRecipeParts = 3;

// Never one of the recipes, which are the last products.
int productOf(int line) {
    return (line * 97) % (kProducts - 10'000);
}

QList<PurchaseItem> hundredLines() {
    QList<PurchaseItem> items;
    for (int line = 0; line < kLines; ++line) {
        const int i = productOf(line);
        PurchaseItem item;
        item.productId = i + 1;
        item.code = BenchCatalogue::productCode(i);
        item.name = item.code;
        // Quantities cycle through 1 to 5. The list is the same on each call, so repeated
        // purchases raise the stock of the same 100 products.
        item.qty = 1 + line % 5;
        item.cost = BenchCatalogue::price(i) * 0.7;
        items << item;
    }
    return items;
}

// One line of phones, each with a number never used before in this run.
QList<PurchaseItem> phones() {
    // Shared by the repository and the sqlite3 benchmarks, which run in one process; restarting it
    // for one of them would repeat serials that are already stored.
    static int run = 0;
    ++run;
    PurchaseItem item;
    item.productId = 1;
    item.code = BenchCatalogue::productCode(0);
    item.name = item.code;
    // The quantity must equal the number of serials added below, one per phone.
    item.qty = kPhones;
    item.cost = 4500;
    // A number is "35", the run in six digits and the phone in five: run 1, phone 0 gives
    // 3500000100000. The fixed widths keep two different pairs from joining into the same text.
    for (int phone = 0; phone < kPhones; ++phone)
        item.serials << QStringLiteral("35%1%2")
                            .arg(run, 6, 10, QLatin1Char('0'))
                            .arg(phone, 5, 10, QLatin1Char('0'));
    return {item};
}

// The last 2,000 products become recipes of three ingredients each; undone
// when the guard goes.
class Recipes {
public:
    Recipes() {
        // The 2,000 type changes and 6,000 ingredient rows go through one batch in one
        // transaction, so the company never holds half the recipes.
        LocalDb::instance().database().transaction([](AppExec& exec) {
            const auto batch = exec.batch();
            for (int r = 0; r < kRecipes; ++r) {
                // Counts down from the last id: recipe 0 is product 100,000 and recipe 1,999 is
                // product 98,001, well above the ingredients, whose ids end at 90,000. A recipe is
                // therefore never an ingredient of another one.
                const qint64 comboId = kProducts - r;
                batch->rawUpdate(QStringLiteral("UPDATE products SET type = 'combo' WHERE id = ?"),
                                 {comboId});
                for (int part = 0; part < kRecipeParts; ++part) {
                    // Numbers the ingredients 0 to 5,999 across all recipes, so no two recipes
                    // share one; recipe 1 takes numbers 3, 4 and 5, which are ids 292, 389 and
                    // 486. Numbers 0 to 99 are also the lines of hundredLines(), so that purchase
                    // buys ingredients of the first 34 recipes.
                    const int i = productOf(r * kRecipeParts + part);
                    batch->insert(QStringLiteral("combo_items"),
                                  {{QStringLiteral("combo_id"), comboId},
                                   {QStringLiteral("product_id"), qint64(i + 1)},
                                   {QStringLiteral("code"), BenchCatalogue::productCode(i)},
                                   {QStringLiteral("name"), BenchCatalogue::productCode(i)},
                                   {QStringLiteral("qty"), 0.25 * (part + 1)}});
                }
            }
            batch->commit(true);
        });
    }
    // Undoes by table and type, not by id: it empties combo_items and turns every combo back into
    // a plain product, so it relies on the company having no other recipes. Costs written to the
    // products meanwhile are left as they are.
    ~Recipes() {
        LocalDb::instance().database().transaction([](AppExec& exec) {
            exec.execute(QStringLiteral("DELETE FROM combo_items"));
            exec.execute(
                QStringLiteral("UPDATE products SET type = 'product' WHERE type = 'combo'"));
        });
    }
    // A copy would run the clean-up a second time, possibly while the original's recipes are still
    // being measured.
    Recipes(const Recipes&) = delete;
    Recipes& operator=(const Recipes&) = delete;
};

void recordPurchases(benchmark::State& state, bool withPhones) {
    for (auto _ : state) {
        // Built inside the timed loop because phones need new serials for each purchase.
        // barePurchases() does the same, so both figures include this work.
        const QList<PurchaseItem> items = withPhones ? phones() : hundredLines();
        benchmark::DoNotOptimize(
            PurchaseRepository().create({}, items, std::nullopt, std::nullopt).purchase.id);
    }
}

void refreshRecipes(benchmark::State& state) {
    int refreshed = 0;
    for (auto _ : state)
        refreshed = LocalDb::instance().database().transaction(
            [](AppExec& exec) { return RecipeRepository(&exec).refreshAllCosts(); });
    // Holds the count returned by the last iteration, not a sum over all of them.
    state.counters["recipes"] = refreshed;
}

// sqlite3 alone on the company file, in one transaction: the counter, the
// purchase, its lines, the product updates, the payment, the serial check and
// rows, one movement per line with the balance read back, the log entry.
class BarePurchase {
public:
    explicit BarePurchase(const QString& file) {
        // Without the create flag, a wrong path fails here instead of giving an empty database.
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        // The application's own connection may hold the same file, so a lock is waited for up to 5
        // seconds before a statement fails as busy.
        sqlite3_busy_timeout(db_, 5000);
        // A negative size is in KiB, so this allows 32 MiB of page cache.
        sqlite3_exec(db_, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
        // The value is stored as text, hence the casts: "0" becomes "1". An UPDATE that matches no
        // row still succeeds, so a missing counter would go unnoticed here; main writes it
        // beforehand.
        counter_ = prepare(
            "UPDATE app_meta SET value = CAST(CAST(value AS INTEGER) + 1 AS TEXT) "
            "WHERE key = 'purchase_seq'");
        purchase_ = prepare(
            "INSERT INTO purchases (reference, date, total, paid, status) "
            "VALUES ('C-X', '2026-01-01T10:00:00.000', ?, ?, 'paid')");
        item_ = prepare(
            "INSERT INTO purchase_items (purchase_id, product_id, code, name, qty, cost, "
            "total, landed_cost, unit_name, unit_factor) VALUES (?,?,?,?,?,?,?,?,'',1)");
        product_ = prepare("UPDATE products SET stock = stock + ?, cost = ? WHERE id = ?");
        payment_ = prepare(
            "INSERT INTO purchase_payments (purchase_id, date, method, amount, note) "
            "VALUES (?, '2026-01-01T10:00:00.000', 'Efectivo', ?, 'Pago inicial')");
        stored_ = prepare("SELECT serial FROM serials WHERE serial = ?");
        serial_ = prepare(
            "INSERT INTO serials (product_id, code, serial, status, cost, purchase_id, "
            "purchase_ref, created_at) VALUES (?,?,?,'stock',?,?,'C-X','')");
        balance_ = prepare("SELECT stock, cost, price FROM products WHERE id = ?");
        move_ = prepare(
            "INSERT INTO stock_moves (product_id, code, date, kind, reference, qty, "
            "balance, cost, price, user_name, note) VALUES "
            "(?,?,'2026-01-01T10:00:00.000','purchase','C-X',?,?,?,?,'','')");
        log_ = prepare(
            "INSERT INTO activity_log (date, kind, description, reference, user_name) "
            "VALUES ('2026-01-01T10:00:00.000', 'purchase', 'Registró una compra', "
            "'C-X', '')");
    }
    ~BarePurchase() {
        // Statements are finalized before their connection is closed; finalizing a null one does
        // nothing.
        for (sqlite3_stmt* statement : {counter_, purchase_, item_, product_, payment_, stored_,
                                        serial_, balance_, move_, log_})
            sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }
    // A copy would finalize the same statements and close the same connection twice.
    BarePurchase(const BarePurchase&) = delete;
    BarePurchase& operator=(const BarePurchase&) = delete;

    void record(const QList<PurchaseItem>& items) {
        // The counter is committed by itself before the purchase's transaction begins, so one
        // record costs two commits, and a purchase that fails afterwards has still used up its
        // number.
        exec("BEGIN IMMEDIATE");
        step(counter_);
        exec("COMMIT");
        exec("BEGIN IMMEDIATE");
        for (const PurchaseItem& item : items)
            for (const QString& number : item.serials) {
                bindText(stored_, 1, number);
                // Only the lookup's cost matters: a serial that is found does not stop the
                // purchase. Lists without serials skip this step.
                while (sqlite3_step(stored_) == SQLITE_ROW) {
                }
                sqlite3_reset(stored_);
            }
        double total = 0;
        for (const PurchaseItem& item : items)
            total += item.value();
        // The same total is bound as total and as paid, and again to the payment below, so the
        // purchase is paid in full.
        sqlite3_bind_double(purchase_, 1, total);
        sqlite3_bind_double(purchase_, 2, total);
        step(purchase_);
        // Must be read before the next insert, which would replace it; the lines, the payment and
        // the serials all refer to this id.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
        for (const PurchaseItem& item : items) {
            sqlite3_bind_int64(item_, 1, id);
            // The product id is optional and is read unchecked, so items given to record() must
            // have one, as both builders ensure.
            sqlite3_bind_int64(item_, 2, *item.productId);
            bindText(item_, 3, item.code);
            bindText(item_, 4, item.name);
            sqlite3_bind_double(item_, 5, item.qty);
            sqlite3_bind_double(item_, 6, item.cost);
            sqlite3_bind_double(item_, 7, item.value());
            // Parameter 8, the landed cost, takes the plain cost, as no extra expenses are spread
            // over the lines.
            sqlite3_bind_double(item_, 8, item.cost);
            step(item_);
            sqlite3_bind_double(product_, 1, item.qty);
            sqlite3_bind_double(product_, 2, item.cost);
            sqlite3_bind_int64(product_, 3, *item.productId);
            step(product_);
        }
        sqlite3_bind_int64(payment_, 1, id);
        sqlite3_bind_double(payment_, 2, total);
        step(payment_);
        for (const PurchaseItem& item : items)
            for (const QString& number : item.serials) {
                sqlite3_bind_int64(serial_, 1, *item.productId);
                bindText(serial_, 2, item.code);
                bindText(serial_, 3, number);
                sqlite3_bind_double(serial_, 4, item.cost);
                sqlite3_bind_int64(serial_, 5, id);
                step(serial_);
            }
        // Runs after the stock updates, so the balance read already includes this purchase: 10 in
        // stock and 3 bought are logged as 13.
        for (const PurchaseItem& item : items) {
            sqlite3_bind_int64(balance_, 1, *item.productId);
            // A row is expected here, so step(), which accepts only a finished statement, cannot
            // be used.
            if (sqlite3_step(balance_) != SQLITE_ROW)
                throw std::runtime_error(sqlite3_errmsg(db_));
            const double balance = sqlite3_column_double(balance_, 0);
            const double cost = sqlite3_column_double(balance_, 1);
            const double price = sqlite3_column_double(balance_, 2);
            // The columns are copied out first, because a reset makes them unreadable.
            sqlite3_reset(balance_);
            sqlite3_bind_int64(move_, 1, *item.productId);
            bindText(move_, 2, item.code);
            sqlite3_bind_double(move_, 3, item.qty);
            sqlite3_bind_double(move_, 4, balance);
            sqlite3_bind_double(move_, 5, cost);
            sqlite3_bind_double(move_, 6, price);
            step(move_);
        }
        step(log_);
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
    void step(sqlite3_stmt* statement) {
        // For statements that return no rows. The reset lets the statement run again but keeps its
        // bindings, so callers must bind each parameter that changes.
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(statement);
    }
    static void bindText(sqlite3_stmt* statement, int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes sqlite3 take its own copy, needed because the UTF-8 buffer is
        // gone when this function returns.
        sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* counter_ = nullptr;
    sqlite3_stmt* purchase_ = nullptr;
    sqlite3_stmt* item_ = nullptr;
    sqlite3_stmt* product_ = nullptr;
    sqlite3_stmt* payment_ = nullptr;
    sqlite3_stmt* stored_ = nullptr;
    sqlite3_stmt* serial_ = nullptr;
    sqlite3_stmt* balance_ = nullptr;
    sqlite3_stmt* move_ = nullptr;
    sqlite3_stmt* log_ = nullptr;
};

void barePurchases(benchmark::State& state, bool withPhones) {
    // Opened before the loop, so connecting and preparing the statements are not timed.
    BarePurchase bare(LocalDb::instance().filePath());
    for (auto _ : state)
        bare.record(withPhones ? phones() : hundredLines());
}

// sqlite3 alone: each recipe's cost from its ingredients, written back, in one transaction.
void bareRefresh(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(LocalDb::instance().filePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* combos = nullptr;
    sqlite3_stmt* cost = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, "SELECT DISTINCT combo_id FROM combo_items", -1, &combos, nullptr);
    // With quantities 0.25, 0.5 and 0.75 and ingredient costs 100, 200 and 40, the sum is 25 + 100
    // + 30 = 155. One pass is enough, as no ingredient is itself a recipe.
    sqlite3_prepare_v2(db,
                       "SELECT SUM(c.qty * p.cost) FROM combo_items c JOIN products p ON p.id = "
                       "c.product_id WHERE c.combo_id = ?",
                       -1, &cost, nullptr);
    sqlite3_prepare_v2(db, "UPDATE products SET cost = ? WHERE id = ?", -1, &write, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // The outer query reads only combo_items while the loop writes only products, so the
        // updates cannot disturb the list being walked.
        while (sqlite3_step(combos) == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(combos, 0);
            sqlite3_bind_int64(cost, 1, id);
            sqlite3_step(cost);
            // The sum is bound before the query is reset, while its column can still be read.
            sqlite3_bind_double(write, 1, sqlite3_column_double(cost, 0));
            sqlite3_reset(cost);
            sqlite3_bind_int64(write, 2, id);
            sqlite3_step(write);
            sqlite3_reset(write);
        }
        sqlite3_reset(combos);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* statement : {combos, cost, write})
        sqlite3_finalize(statement);
    sqlite3_close_v2(db);
}

void BM_Purchase100Lines(benchmark::State& state) {
    recordPurchases(state, false);
}
void BM_LanPurchase100Lines(benchmark::State& state) {
    // Created before the timed loop and kept until the function returns, so connecting is not part
    // of the figure.
    LanCompany lan;
    recordPurchases(state, false);
}
void BM_BarePurchase100Lines(benchmark::State& state) {
    barePurchases(state, false);
}
void BM_Purchase200Imeis(benchmark::State& state) {
    recordPurchases(state, true);
}
void BM_LanPurchase200Imeis(benchmark::State& state) {
    LanCompany lan;
    recordPurchases(state, true);
}
void BM_BarePurchase200Imeis(benchmark::State& state) {
    barePurchases(state, true);
}
// The purchase with the refresh of 2,000 recipe costs after its commit.
void BM_Purchase100LinesWith2000Recipes(benchmark::State& state) {
    const Recipes recipes;
    recordPurchases(state, false);
}
void BM_LanPurchase100LinesWith2000Recipes(benchmark::State& state) {
    // Declared before the LAN company, so the recipes are in place before it starts and are
    // removed only after it is gone. Swapping the two lines would change both.
    const Recipes recipes;
    LanCompany lan;
    recordPurchases(state, false);
}
// The refresh alone, as the purchase runs it after its commit.
void BM_RefreshAllCosts2000Recipes(benchmark::State& state) {
    const Recipes recipes;
    refreshRecipes(state);
}
void BM_LanRefreshAllCosts2000Recipes(benchmark::State& state) {
    const Recipes recipes;
    LanCompany lan;
    refreshRecipes(state);
}
void BM_BareRefreshAllCosts2000Recipes(benchmark::State& state) {
    // Needed here too: without recipes the loop would time an empty transaction.
    const Recipes recipes;
    bareRefresh(state);
}

// Fixed iteration counts limit how many purchases pile up in the company; otherwise the library
// would choose the number by speed. The three phone benchmarks use 20, 10 and 20 runs, 50 in all,
// far below the six digits a serial keeps for the run.
BENCHMARK(BM_Purchase100Lines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LanPurchase100Lines)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BarePurchase100Lines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Purchase200Imeis)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LanPurchase200Imeis)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BarePurchase200Imeis)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Purchase100LinesWith2000Recipes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LanPurchase100LinesWith2000Recipes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshAllCosts2000Recipes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LanRefreshAllCosts2000Recipes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareRefreshAllCosts2000Recipes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Declared before the application object, so it is destroyed after it.
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    // Comes before the counter is set, since that write goes to whichever database LocalDb has
    // open at that moment.
    SizedCompanies(company.folder()).open(kProducts);
    // The counter sqlite3 alone advances too.
    AppMeta::set(LocalDb::instance().database(), DocumentReference::kPurchaseCounter,
                 QStringLiteral("0"));
    return BenchCompany::run(argc, argv);
}
