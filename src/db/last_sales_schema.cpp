#include "db/last_sales_schema.h"

#include "db/app_exec.h"

#include <QString>
#include <QStringList>

namespace {

// The code's newest sale, read again from its lines (idx_sale_items_code).
QString refreshCode(const QString& code) {
    return QStringLiteral(
               "DELETE FROM last_sales_by_code WHERE code = %1; "
               "INSERT INTO last_sales_by_code (code, sale_id, date) SELECT %1, m.sale_id, "
               "(SELECT s.date FROM sales s WHERE s.id = m.sale_id) FROM (SELECT MAX(si.sale_id) "
               "AS sale_id FROM sale_items si WHERE si.code = %1) m WHERE m.sale_id IS NOT NULL;")
        .arg(code);
}

// The latest date of the product's sales that are not voided, read from its
// lines (idx_sale_items_product_sale) and their sales.
QString keptDateOf(const QString& product) {
    return QStringLiteral(
               "(SELECT MAX(s.date) FROM sale_items si JOIN sales s ON s.id = si.sale_id "
               "WHERE si.product_id = %1 AND s.voided_at = '')")
        .arg(product);
}

QString refreshProduct(const QString& product) {
    return QStringLiteral(
               "DELETE FROM last_kept_sales_by_product WHERE product_id = %1; "
               "INSERT INTO last_kept_sales_by_product (product_id, date) SELECT %1, kept FROM "
               "(SELECT %2 AS kept) WHERE kept IS NOT NULL;")
        .arg(product, keptDateOf(product));
}

// Products of the sale's lines whose figure is missing get it read again:
// those a change of the sale took it from, and those it may give one to.
QString refillProductsOf(const QString& sale) {
    return QStringLiteral(
               "INSERT INTO last_kept_sales_by_product (product_id, date) SELECT product_id, kept "
               "FROM (SELECT p.product_id AS product_id, %2 AS kept FROM (SELECT DISTINCT "
               "line.product_id FROM sale_items line WHERE line.sale_id = %1 AND line.product_id "
               "IS NOT NULL AND NOT EXISTS (SELECT 1 FROM last_kept_sales_by_product k WHERE "
               "k.product_id = line.product_id)) p) WHERE kept IS NOT NULL;")
        .arg(sale, keptDateOf(QStringLiteral("p.product_id")));
}

// The products of the sale's lines whose figure was this sale's date.
QString dropProductsDatedBy(const QString& sale, const QString& date) {
    return QStringLiteral(
               "DELETE FROM last_kept_sales_by_product WHERE date = %2 AND product_id IN "
               "(SELECT product_id FROM sale_items WHERE sale_id = %1);")
        .arg(sale, date);
}

const char* const kTables[] = {
    "CREATE TABLE IF NOT EXISTS last_sales_by_code (code TEXT NOT NULL PRIMARY KEY, sale_id "
    "INTEGER NOT "
    "NULL, date TEXT) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS last_kept_sales_by_product (product_id INTEGER PRIMARY KEY, date "
    "TEXT NOT NULL)",
};

const char* const kFill[] = {
    "INSERT INTO last_sales_by_code (code, sale_id, date) SELECT m.code, m.sale_id, "
    "(SELECT s.date FROM sales s WHERE s.id = m.sale_id) FROM (SELECT code, MAX(sale_id) AS "
    "sale_id FROM sale_items GROUP BY code) m",
    "INSERT INTO last_kept_sales_by_product (product_id, date) SELECT si.product_id, MAX(s.date) "
    "FROM sale_items si JOIN sales s ON s.id = si.sale_id WHERE s.voided_at = '' AND "
    "si.product_id IS NOT NULL GROUP BY si.product_id",
};

// A new line raises both figures when its sale is newer; inserts never
// conflict, so the conflict rule of the statement that fires them is moot.
QString lineInserted() {
    return QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS last_sales_line_insert AFTER INSERT ON sale_items BEGIN "
        "UPDATE last_sales_by_code SET sale_id = new.sale_id, date = (SELECT date FROM sales "
        "WHERE id = new.sale_id) WHERE code = new.code AND sale_id < new.sale_id; "
        "INSERT INTO last_sales_by_code (code, sale_id, date) SELECT new.code, new.sale_id, "
        "(SELECT date FROM sales WHERE id = new.sale_id) WHERE NOT EXISTS (SELECT 1 FROM "
        "last_sales_by_code WHERE code = new.code); "
        "UPDATE last_kept_sales_by_product SET date = (SELECT date FROM sales WHERE id = "
        "new.sale_id) WHERE product_id = new.product_id AND date < (SELECT date FROM sales "
        "WHERE id = new.sale_id AND voided_at = ''); "
        "INSERT INTO last_kept_sales_by_product (product_id, date) SELECT new.product_id, date "
        "FROM sales WHERE id = new.sale_id AND voided_at = '' AND new.product_id IS NOT NULL "
        "AND NOT EXISTS (SELECT 1 FROM last_kept_sales_by_product WHERE product_id = "
        "new.product_id); END");
}

// A deleted line is read again from the rest only when it held the figure.
QString lineDeletedForCode() {
    return QStringLiteral(
               "CREATE TRIGGER IF NOT EXISTS last_sales_line_delete_code AFTER DELETE ON "
               "sale_items WHEN EXISTS (SELECT 1 FROM last_sales_by_code WHERE code = old.code "
               "AND sale_id = old.sale_id) BEGIN %1 END")
        .arg(refreshCode(QStringLiteral("old.code")));
}

QString lineDeletedForProduct() {
    return QStringLiteral(
               "CREATE TRIGGER IF NOT EXISTS last_sales_line_delete_product AFTER DELETE ON "
               "sale_items WHEN EXISTS (SELECT 1 FROM last_kept_sales_by_product k JOIN sales s "
               "ON s.id = old.sale_id WHERE k.product_id = old.product_id AND k.date = s.date) "
               "BEGIN %1 END")
        .arg(refreshProduct(QStringLiteral("old.product_id")));
}

QString lineMoved() {
    return QStringLiteral(
               "CREATE TRIGGER IF NOT EXISTS last_sales_line_update AFTER UPDATE OF code, "
               "sale_id, product_id ON sale_items BEGIN %1 %2 %3 %4 END")
        .arg(refreshCode(QStringLiteral("old.code")), refreshCode(QStringLiteral("new.code")),
             refreshProduct(QStringLiteral("old.product_id")),
             refreshProduct(QStringLiteral("new.product_id")));
}

// A void or a moved date: the codes keep the sale with its new date; the
// products whose figure was this sale's date are read again, the others
// rise to it when the sale still counts.
QString saleChanged() {
    return QStringLiteral(
               "CREATE TRIGGER IF NOT EXISTS last_sales_sale_update AFTER UPDATE OF date, "
               "voided_at ON sales WHEN old.date IS NOT new.date OR old.voided_at IS NOT "
               "new.voided_at BEGIN "
               "UPDATE last_sales_by_code SET date = new.date WHERE sale_id = new.id AND code IN "
               "(SELECT code FROM sale_items WHERE sale_id = new.id); %1 "
               "UPDATE last_kept_sales_by_product SET date = new.date WHERE new.voided_at = '' "
               "AND date < new.date AND product_id IN (SELECT product_id FROM sale_items WHERE "
               "sale_id = new.id); %2 END")
        .arg(dropProductsDatedBy(QStringLiteral("new.id"), QStringLiteral("old.date")),
             refillProductsOf(QStringLiteral("new.id")));
}

// Whatever lines a deleted sale leaves behind stop naming its date.
QString saleDeleted() {
    return QStringLiteral(
               "CREATE TRIGGER IF NOT EXISTS last_sales_sale_delete AFTER DELETE ON sales BEGIN "
               "UPDATE last_sales_by_code SET date = NULL WHERE sale_id = old.id AND code IN "
               "(SELECT code FROM sale_items WHERE sale_id = old.id); %1 %2 END")
        .arg(dropProductsDatedBy(QStringLiteral("old.id"), QStringLiteral("old.date")),
             refillProductsOf(QStringLiteral("old.id")));
}

}  // namespace

void LastSalesSchema::create(AppExec& exec) {
    const bool isNew = exec.rawQuery(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = "
                                                    "'table' AND name = 'last_sales_by_code'"))
                           .isEmpty();
    for (const char* table : kTables)
        exec.execute(QString::fromLatin1(table));
    if (isNew) {
        for (const char* fill : kFill)
            exec.execute(QString::fromLatin1(fill));
    }
    for (const QString& trigger : {lineInserted(), lineDeletedForCode(), lineDeletedForProduct(),
                                   lineMoved(), saleChanged(), saleDeleted()})
        exec.execute(trigger);
}
