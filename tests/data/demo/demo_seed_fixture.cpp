/*
 * Runs demo loads and wipes for the tests and reads back what they left in the company's database.
 * Loads and wipes go through `onWorker`, which lends a sibling connection to a separate thread and
 * waits for it, so the tests read through the main connection after the work has ended. The
 * progress callback fills `steps` from that thread, and the caller looks at it once the thread is
 * joined. The free functions build a small sample with predictable values and check the sums that
 * must agree after a whole load.
 */
#include "demo_seed_fixture.h"

#include "data/cash/register_repository.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <exception>
#include <thread>

namespace {

// A NULL is written as ∅ and an empty string as nothing, so a dump tells the two apart.
QString textOf(const Row& row) {
    QStringList cells;
    for (const QVariant& value : row.values())
        cells << (value.isNull() ? QStringLiteral("∅") : value.toString());
    return cells.join(QLatin1Char('|'));
}

// Runs `work` on a thread of its own with a connection of its own, as the
// data page runs the load, and hands back whatever it raised. The holder
// refuses to serve any thread but the UI thread, so a load that reached for
// it would fail here.
template <typename Work>
void onWorker(AppDb& db, Work work) {
    // The sibling is owned here, outside the thread, so it outlives the work and can be closed on
    // success and on failure alike.
    std::unique_ptr<AppDb> own = db.openSibling();
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(*own);
        } catch (...) {
            // An exception that left the thread's function would end the whole program through
            // std::terminate, so it is carried over and raised again after the join.
            failure = std::current_exception();
        }
    });
    worker.join();
    own->close();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace

QDateTime DemoSeedFixture::moment() {
    return QDateTime(QDate(2026, 3, 10), QTime(14, 30));
}

// `clock_` is declared before `company_`, so it is built first and the company is created with the
// clock already in place.
DemoSeedFixture::DemoSeedFixture() : clock_(moment()) {}

DemoResult DemoSeedFixture::seed(DemoDataService& service, const DemoRubro& rubro) {
    // Starting from an empty list means that, after a load that throws, `steps` shows how far that
    // load got and nothing of an earlier one.
    steps.clear();
    DemoLoad load{moment(), {}, [this](int done, int total) {
                      // Reports with another total are ignored. The append needs no lock, because
                      // the calling thread is waiting in the join meanwhile.
                      if (total == DemoLoad::kSteps)
                          steps << done;
                  }};
    DemoResult result;
    onWorker(db(), [&](AppExec& exec) { result = service.seed(exec, rubro, load); });
    return result;
}

void DemoSeedFixture::wipe() {
    onWorker(db(), [](AppExec& exec) { DemoDataService::wipeOperationalData(exec); });
}

QStringList DemoSeedFixture::dump(const QStringList& tables) {
    QStringList lines;
    for (const QString& table : tables) {
        QStringList rows;
        // A table name cannot be a bound parameter in SQL, so it is joined into the text; pass
        // plain table names here.
        for (const Row& row : db().rawQuery(QStringLiteral("SELECT * FROM ") + table))
            rows << table + QLatin1Char(':') + textOf(row);
        // The query has no ORDER BY, so the rows are sorted as text to keep the comparison
        // independent of the order they were read in.
        rows.sort();
        lines << rows;
    }
    return lines;
}

// Names that begin with sqlite_ belong to the engine itself and are left out.
QStringList DemoSeedFixture::tables() {
    return column(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                       "LIKE 'sqlite_%' ORDER BY name"));
}

QString DemoSeedFixture::meta(const QString& key) {
    return AppMeta::get(db(), key);
}

// Takes the first column of each row. A query without rows gives an empty list, so call `first()`
// on the result just where a row is certain, as with COUNT(*).
QStringList DemoSeedFixture::column(const QString& sql, const QVariantList& args) {
    QStringList values;
    for (const Row& row : db().rawQuery(sql, args))
        values << Row::textOf(row.values().value(0));
    return values;
}

DemoRubro handMadeRubro(const QString& key, const QString& kind, int rows, int fractions) {
    DemoRubro rubro;
    rubro.key = key;
    rubro.title = key;
    rubro.businessName = QStringLiteral("Negocio de prueba ") + key;
    rubro.kind = kind;
    rubro.suppliers = {QStringLiteral("Proveedor Uno"), QStringLiteral("Proveedor Dos"),
                       QStringLiteral("Proveedor Tres")};
    // With i = 0 the row is "key 1", in Primera, with the brand, price 12 and cost 8; with i = 1
    // it is in Segunda, without a brand, at 13 and 9. The brand comes back at i = 3. No code is
    // set here.
    for (int i = 0; i < rows; ++i) {
        DemoProduct row;
        row.name = QStringLiteral("%1 %2").arg(key).arg(i + 1);
        row.category = i % 2 ? QStringLiteral("Segunda") : QStringLiteral("Primera");
        row.unit = i < fractions ? QStringLiteral("Libra") : QStringLiteral("Unidad");
        row.brand = i % 3 ? QString() : QStringLiteral("Marca Inventada");
        row.fraction = i < fractions;
        row.price = 12 + i;
        row.cost = 8 + i;
        rubro.products << row;
        // One tile goes in for each product, so the two lists keep the same length.
        rubro.tiles << QString();
    }
    return rubro;
}

void expectWholeLoadHolds(DemoSeedFixture& f) {
    // The queries here select the offending rows, so an empty list is the pass and a failure
    // prints which rows broke the rule.
    EXPECT_EQ(f.column("SELECT code FROM products p WHERE type = 'product' AND ABS(stock - "
                       "(SELECT COALESCE(SUM(qty), 0) FROM stock_moves m WHERE m.product_id = "
                       "p.id)) > 0.0001"),
              QStringList{});
    EXPECT_EQ(f.column("SELECT code || ' ' || stock FROM products WHERE stock < -0.0001"),
              QStringList{});
    // The sums are worked out in an inner query so that the conditions outside can use `lines` and
    // `payments` by name. Status must be 'paid' from 0.009 below the total: for a total of 100, a
    // paid 99.995 counts as paid and 99.99 does not.
    const QString figures = QStringLiteral(
        "SELECT reference || ' total ' || total || ' lines ' || lines || ' paid ' || paid || "
        "' payments ' || payments || ' ' || status FROM (SELECT s.*, (SELECT COALESCE(SUM(total), "
        "0) FROM sale_items i WHERE i.sale_id = s.id) AS lines, (SELECT COALESCE(SUM(amount), 0) "
        "FROM sale_payments p WHERE p.sale_id = s.id) AS payments FROM sales s) ");
    // A repair's delivery takes its money as the repair's deposit and cash
    // movements, not as payments of the sale.
    EXPECT_EQ(f.column(figures + "WHERE ABS(total - lines) > 0.005 OR (ABS(paid - payments) > "
                                 "0.005 AND id NOT IN (SELECT sale_id FROM repairs WHERE sale_id "
                                 "IS NOT NULL)) OR paid > total + 0.005 OR (status = 'paid') != "
                                 "(paid >= total - 0.009)")
                  .join('\n')
                  .toStdString(),
              "");

    const std::optional<CashRegister> open = RegisterRepository(&f.db()).currentOpen();
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->openedAt.date(), DemoSeedFixture::moment().date());

    // A stock of at least 1 lets the sale of one unit go through without taking the product below
    // 0.
    const Rows first = f.db().rawQuery(
        "SELECT id, code, name, price, exempt FROM products WHERE type = 'product' AND stock >= 1 "
        "ORDER BY id LIMIT 1");
    ASSERT_FALSE(first.isEmpty());
    SaleItem item;
    item.productId = first[0].toInt("id");
    item.code = first[0].toText("code");
    item.name = first[0].toText("name");
    item.qty = 1;
    item.price = first[0].toDouble("price");
    item.exempt = first[0].toInt("exempt") != 0;
    const QStringList stockBefore =
        f.column("SELECT stock FROM products WHERE id = ?", {*item.productId});
    const int salesBefore = f.column("SELECT COUNT(*) FROM sales").first().toInt();
    SaleOptions options;
    options.userName = QStringLiteral("Cajera");
    const Sale sale = SaleRepository(&f.db()).create(std::nullopt, {item}, options);
    // With 41 sales loaded, the new reference must end in 42; whatever stands before the number is
    // not compared.
    EXPECT_TRUE(sale.reference.endsWith(QString::number(salesBefore + 1)))
        << sale.reference.toStdString();
    EXPECT_NEAR(
        f.column("SELECT stock FROM products WHERE id = ?", {*item.productId}).first().toDouble(),
        stockBefore.first().toDouble() - 1, 1e-9);
}
