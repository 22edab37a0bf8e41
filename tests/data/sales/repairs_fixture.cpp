/*
 * Reads the state of the company database back as short strings that a test can compare, and
 * builds sample repairs and parts to feed it. The two readers query the tables in SQL through the
 * fixture's own connection, so they report what is stored and not what a model object holds. One
 * gives a snapshot to compare before and after an action, the other searches every table for a
 * piece of text. The two builders are static and touch no database.
 */
#include "repairs_fixture.h"

#include "db/app_exec.h"

QStringList RepairsFixture::repairsWritten() {
    QStringList found;
    for (const char* table :
         {"repairs", "repair_parts", "repair_events", "cash_movements", "stock_moves", "sales",
          "sale_items", "sale_payments", "activity_log"})
        found << QString::fromLatin1(table) + u':' +
                     QString::number(countOf(QString::fromLatin1(table)));
    // Each repair becomes one piece such as "status/30/50/20/note", and the pieces are joined with
    // ';', so a changed amount shows even when the row counts stay equal.
    found << QStringLiteral("repairs:") +
                 text(QStringLiteral("SELECT group_concat(status || '/' || labor || '/' || quoted "
                                     "|| '/' || deposit || '/' || note, ';') FROM repairs"));
    found << QStringLiteral("taken:") +
                 text(QStringLiteral("SELECT group_concat(taken, '') FROM repair_parts"));
    // TOTAL gives 0.0 where SUM would give NULL, so an empty products table still reads as a
    // number.
    found << QStringLiteral("stock:") +
                 QString::number(number(QStringLiteral("SELECT TOTAL(stock) FROM products")));
    for (const char* key : {"repair_seq", "sale_seq"})
        found << QString::fromLatin1(key) + u':' + meta(QString::fromLatin1(key));
    found << QStringLiteral("invoice:") + QString::number(nextInvoiceNumber());
    return found;
}

QStringList RepairsFixture::columnsHolding(const QString& needle) {
    QStringList found;
    // Names starting with sqlite_ belong to SQLite's own tables, which hold no company data.
    const Rows tables = db().rawQuery(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    for (const Row& table : tables) {
        const QString name = table.toText(QStringLiteral("name"));
        for (const Row& column :
             db().rawQuery(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {name})) {
            const QString col = column.toText(QStringLiteral("name"));
            // Table and column names cannot be bound as parameters, so they go into the text in
            // double quotes while the needle stays bound. The cast lets numeric columns be
            // searched too, and instr matches case exactly with no wildcards.
            const QString sql = QStringLiteral(
                                    "SELECT COUNT(*) FROM \"%1\" WHERE "
                                    "instr(CAST(\"%2\" AS TEXT), ?) > 0")
                                    .arg(name, col);
            if (number(sql, {needle}) > 0)
                found << name + u'.' + col;
        }
    }
    return found;
}

Repair RepairsFixture::device(const QString& brand, const QString& model, const QString& what) {
    Repair repair;
    repair.brand = brand;
    repair.model = model;
    repair.device = what;
    repair.reportedFault = QStringLiteral("No enciende");
    repair.customerName = QStringLiteral("Marta");
    return repair;
}

RepairPart RepairsFixture::part(const QString& code, double qty, double price, double cost) {
    RepairPart part;
    part.code = code;
    // A part with no code still needs a name to be told by, so it gets a fixed one.
    part.name = code.isEmpty() ? QStringLiteral("Tornillo") : code;
    part.qty = qty;
    part.price = price;
    part.cost = cost;
    return part;
}
