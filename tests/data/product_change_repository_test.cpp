/*
 * Follows the log of changed products that database triggers keep and ProductChangeRepository
 * reads. A reader remembers a sequence number and asks since() for the products changed after it.
 * The tests write with plain SQL, so it is the triggers that must record each change, not the
 * repository. Opening a company file creates the log and its triggers if they are missing.
 */
#include "data/catalogue/product_change_repository.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

// The log from its start, as codes (a product gone shows as "#<id>").
QStringList loggedCodes(AppExec& exec) {
    QStringList codes;
    // Sequence 0 lies before the first entry, so this returns the whole log, oldest change first.
    for (const qint64 id : ProductChangeRepository(&exec).since(0).productIds) {
        const Rows found =
            exec.rawQuery(QStringLiteral("SELECT code FROM products WHERE id = ?"), {id});
        codes << (found.isEmpty() ? u'#' + QString::number(id)
                                  : found.first().toText(QStringLiteral("code")));
    }
    return codes;
}

}  // namespace

// Every write of a product, its presentations, its variants or its recipe
// moves the product to the end of the log, whatever conflict rule the
// statement carries; a statement that writes nothing leaves the log alone.
TEST(ProductChanges, EachWriteMovesItsProductToTheEnd) {
    TempCompany company;
    AppExec& db = company.db();
    struct Step {
        const char* statement;
        QStringList log;
    };
    // The steps share one database, and each list is the whole log after the statements so far, so
    // their order matters. A product is listed once: updating A turns A, B into B, A. The ignored
    // insert of the existing code A writes no row and moves nothing. Changing a recipe line moves
    // the combo C, not its ingredient A, while changing a unit of product 1 moves A to the end.
    // Deleting A keeps its entry, shown as #1.
    const QList<Step> steps = {
        {"INSERT INTO products (id, code, name, price) VALUES (1, 'A', 'Arroz', 10)", {"A"}},
        {"INSERT INTO products (id, code, name, price) VALUES (2, 'B', 'Frijol', 10)", {"A", "B"}},
        {"UPDATE products SET price = 12 WHERE code = 'A'", {"B", "A"}},
        {"UPDATE OR IGNORE products SET stock = 3 WHERE code = 'B'", {"A", "B"}},
        {"INSERT OR IGNORE INTO products (code, name, price) VALUES ('A', 'Otro', 1)", {"A", "B"}},
        {"INSERT INTO product_units (product_id, name, factor) VALUES (1, 'Saco', 50)", {"B", "A"}},
        {"INSERT INTO product_variants (product_id, name) VALUES (2, 'Rojo')", {"A", "B"}},
        {"INSERT INTO products (id, code, name, price, type) VALUES (3, 'C', 'Combo', 30, "
         "'combo')",
         {"A", "B", "C"}},
        {"INSERT INTO combo_items (combo_id, product_id, code, name, qty) VALUES (3, 1, 'A', "
         "'Arroz', 2)",
         {"A", "B", "C"}},
        {"UPDATE combo_items SET qty = 3", {"A", "B", "C"}},
        {"UPDATE product_units SET price = 400", {"B", "C", "A"}},
        {"DELETE FROM product_variants", {"C", "A", "B"}},
        {"DELETE FROM products WHERE code = 'A'", {"C", "B", "#1"}},
    };
    for (const Step& step : steps) {
        db.execute(QString::fromUtf8(step.statement));
        EXPECT_EQ(loggedCodes(db), step.log) << step.statement;
    }
}

TEST(ProductChanges, TellsWhatCameAfterASeqAndWhereTheLogStands) {
    TempCompany company;
    AppExec& db = company.db();
    const ProductChangeRepository log(&db);
    // An empty log stands at 0, while a file without the log table gives nullopt, as the last test
    // checks.
    EXPECT_EQ(log.latest(), 0);
    db.execute(
        QStringLiteral("INSERT INTO products (id, code, name, price) VALUES (7, 'A', 'A', 1)"));
    const qint64 seen = *log.latest();
    db.execute(
        QStringLiteral("INSERT INTO products (id, code, name, price) VALUES (8, 'B', 'B', 1)"));
    db.execute(QStringLiteral("UPDATE products SET price = 2 WHERE id = 7"));

    const ProductChangeRepository::Since since = log.since(seen);
    // Product 7 was already logged before seen, but its update moved it after product 8, so it is
    // reported again and comes last.
    EXPECT_EQ(since.productIds, (QList<qint64>{8, 7}));
    EXPECT_EQ(since.latest, *log.latest());
    EXPECT_TRUE(log.since(since.latest).productIds.isEmpty()) << "nothing new";
    EXPECT_EQ(log.since(since.latest).latest, since.latest);
    // A number ahead of the log, as when an older copy of the file is put back, is answered with
    // the log's real position. The lower value lets the reader notice.
    EXPECT_LT(log.since(since.latest + 50).latest, since.latest + 50)
        << "a file behind what was seen says so";
}

// A file whose program kept no log gets it, with its triggers, at the next open.
TEST(ProductChanges, AFileWithoutTheLogGetsItOnOpen) {
    TempCompany company;
    // Four tables times three events make twelve triggers. If they stayed after the table was
    // dropped, the next write to a product would fail in its trigger.
    for (const char* table : {"products", "product_units", "product_variants", "combo_items"})
        for (const char* event : {"insert", "update", "delete"})
            company.db().execute(QStringLiteral("DROP TRIGGER product_changes_%1_%2")
                                     .arg(QString::fromUtf8(table), QString::fromUtf8(event)));
    company.db().execute(QStringLiteral("DROP TABLE product_changes"));
    EXPECT_EQ(ProductChangeRepository().latest(), std::nullopt);

    // Opening the same file again restores the table and the triggers, so the insert below is
    // logged.
    LocalDb::instance().switchTo(company.dbPath(), false);
    company.db().execute(
        QStringLiteral("INSERT INTO products (code, name, price) VALUES ('A', 'Arroz', 1)"));
    EXPECT_EQ(loggedCodes(company.db()), QStringList{"A"});
}
