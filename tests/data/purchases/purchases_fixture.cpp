/*
 * Sets up products, combos and purchase lines for the purchase tests, and reads back stock, costs,
 * counters and row counts. Rows are inserted directly, so a test starts from exactly the stock and
 * cost it names, with no movement or log entry behind them. The readers query the database on each
 * call and so show what is stored at that moment.
 */
#include "purchases_fixture.h"

#include "data/models/row_fields.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

// The code doubles as the name, which is why the messages the tests expect show the code.
qint64 PurchasesFixture::addProduct(const QString& code, double stock, double cost,
                                    const QString& type) {
    return db().insert(QStringLiteral("products"), {{QStringLiteral("code"), code},
                                                    {QStringLiteral("name"), code},
                                                    {QStringLiteral("stock"), stock},
                                                    {QStringLiteral("cost"), cost},
                                                    {QStringLiteral("price"), cost * 2},
                                                    {QStringLiteral("type"), type}});
}

PurchaseItem PurchasesFixture::line(const QString& code, double qty, double cost) {
    PurchaseItem item;
    const QVariant id = company_.productValue(code, QStringLiteral("id"));
    // A code with no product leaves the id empty instead of failing, which lets a test buy
    // something that is not in the catalogue.
    if (!id.isNull())
        item.productId = id.toLongLong();
    item.code = code;
    item.name = code;
    item.qty = qty;
    item.cost = cost;
    return item;
}

// The part has to exist already, because its id is looked up here. The combo starts at cost 0, so
// a cost seen later comes from a recalculation.
qint64 PurchasesFixture::addCombo(const QString& code, const QString& partCode, double qty) {
    const qint64 comboId = addProduct(code, 0, 0, QStringLiteral("combo"));
    db().insert(QStringLiteral("combo_items"),
                {{QStringLiteral("combo_id"), comboId},
                 {QStringLiteral("product_id"), company_.productValue(partCode, "id")},
                 {QStringLiteral("code"), partCode},
                 {QStringLiteral("name"), partCode},
                 {QStringLiteral("qty"), qty}});
    return comboId;
}

double PurchasesFixture::stockOf(const QString& code) {
    return company_.productValue(code, QStringLiteral("stock")).toDouble();
}

double PurchasesFixture::costOf(const QString& code) {
    return company_.productValue(code, QStringLiteral("cost")).toDouble();
}

qint64 PurchasesFixture::countOf(const QString& table) {
    // A table name can't be a bound parameter in SQL, so it is put into the text.
    return RowFields::firstInteger(
        db().rawQuery(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
}

QString PurchasesFixture::meta(const QString& key) {
    return AppMeta::get(db(), key);
}

void PurchasesFixture::setMeta(const QString& key, const QString& value) {
    AppMeta::set(db(), key, value);
}

// Gives entries such as "purchases:0" in a fixed order, so a test can compare the whole list at
// once and a failure shows which table differs. The activity log is not among them and has to be
// counted separately.
QStringList PurchasesFixture::written() {
    QStringList counts;
    for (const char* table :
         {"purchases", "purchase_items", "purchase_payments", "serials", "stock_moves"})
        counts << QStringLiteral("%1:%2").arg(table).arg(countOf(QString::fromLatin1(table)));
    return counts;
}

void PurchasesFixture::failMovementOf(const QString& code) {
    // Aborts the insert of a movement for this one code; movements of other codes go through. The
    // trigger stays in the database once created, and its body can't hold bound parameters, so the
    // code is written into the text.
    db().execute(QStringLiteral("CREATE TRIGGER fail_move BEFORE INSERT ON stock_moves WHEN "
                                "NEW.code = '%1' BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")
                     .arg(code));
}
