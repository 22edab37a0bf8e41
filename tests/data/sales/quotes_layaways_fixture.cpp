/*
 * Seeds rows into a temporary company database and reads back what the tested code left there.
 * Seeding goes through insert and update on that company's database; most checks read it again
 * through number and text, which reduce a query to its first value. written puts counts, totals
 * and counters into one list, so a test can take it before and after an operation and compare the
 * two. refuse and allowAgain work on the same file over a connection of their own and go in pairs,
 * because the trigger has one fixed name.
 */
#include "quotes_layaways_fixture.h"

#include "core/clock.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"
#include "db/app_meta.h"
#include "db/company_db_opener.h"
#include "db/sqlite_db.h"

// Fixes the tax rate at 15 on the business row with id 1, so expected totals do not depend on what
// a new company starts with.
QuotesLayawaysFixture::QuotesLayawaysFixture() {
    db().update(QStringLiteral("business"), {{QStringLiteral("tax_rate"), 15.0}},
                QStringLiteral("id = 1"));
}

// The code doubles as the name, so expected texts can use either. Cost is half the price: the
// default price of 10 gives 5, and a price of 75 gives 37.5.
qint64 QuotesLayawaysFixture::addProduct(const QString& code, double stock, double price) {
    return db().insert(QStringLiteral("products"),
                       {{QStringLiteral("code"), code},
                        {QStringLiteral("name"), code},
                        {QStringLiteral("stock"), stock},
                        {QStringLiteral("price"), price},
                        {QStringLiteral("cost"), price / 2},
                        {QStringLiteral("type"), QStringLiteral("product")}});
}

qint64 QuotesLayawaysFixture::addVariant(qint64 productId, const QString& code, double stock) {
    return db().insert(QStringLiteral("product_variants"),
                       {{QStringLiteral("product_id"), productId},
                        {QStringLiteral("code"), code},
                        {QStringLiteral("name"), code},
                        {QStringLiteral("stock"), stock}});
}

qint64 QuotesLayawaysFixture::addCustomer(const QString& name) {
    return db().insert(QStringLiteral("customers"), {{QStringLiteral("name"), name}});
}

double QuotesLayawaysFixture::stockOf(const QString& code) {
    return company_.productValue(code, QStringLiteral("stock")).toDouble();
}

double QuotesLayawaysFixture::variantStockOf(qint64 variantId) {
    return number(QStringLiteral("SELECT stock FROM product_variants WHERE id = ?"), {variantId});
}

int QuotesLayawaysFixture::pointsOf(qint64 customerId) {
    return int(number(QStringLiteral("SELECT points FROM customers WHERE id = ?"), {customerId}));
}

QString QuotesLayawaysFixture::meta(const QString& key) {
    return AppMeta::get(db(), key);
}

void QuotesLayawaysFixture::setMeta(const QString& key, const QString& value) {
    AppMeta::set(db(), key, value);
}

// Writes the same CAI and next number to the business row and to the invoice range, so the two
// agree whichever is read. Both are updates: the rows must already exist, or nothing changes.
void QuotesLayawaysFixture::configureSar(qint64 next) {
    const QString cai = QStringLiteral("ABC123-DEF456");
    db().update(QStringLiteral("business"),
                {{QStringLiteral("sar_enabled"), qint64(1)},
                 {QStringLiteral("cai"), cai},
                 {QStringLiteral("cai_to"), qint64(100)},
                 {QStringLiteral("cai_next"), next}},
                QStringLiteral("id = 1"));
    // The limit lies a year after Clock::today() and not on a fixed date, so the range has not
    // expired whatever clock the test runs under.
    db().update(QStringLiteral("fiscal_ranges"),
                {{QStringLiteral("cai"), cai},
                 {QStringLiteral("range_from"), qint64(1)},
                 {QStringLiteral("range_to"), qint64(100)},
                 {QStringLiteral("next_number"), next},
                 {QStringLiteral("limit_date"), Clock::today().addYears(1).toString(Qt::ISODate)}},
                QStringLiteral("kind = 'invoice'"));
}

qint64 QuotesLayawaysFixture::nextInvoiceNumber() {
    return qint64(
        number(QStringLiteral("SELECT next_number FROM fiscal_ranges WHERE kind = 'invoice'")));
}

// The table name is joined into the SQL because SQLite binds values, not identifiers.
qint64 QuotesLayawaysFixture::countOf(const QString& table) {
    return RowFields::firstInteger(db().rawQuery(QStringLiteral("SELECT COUNT(*) FROM ") + table));
}

double QuotesLayawaysFixture::number(const QString& sql, const QVariantList& args) {
    return RowFields::firstNumber(db().rawQuery(sql, args));
}

// Meant for queries that select one column, often several values joined with ||. No row gives an
// empty string.
QString QuotesLayawaysFixture::text(const QString& sql, const QVariantList& args) {
    const Rows rows = db().rawQuery(sql, args);
    return rows.isEmpty() ? QString() : Row::textOf(rows.first().values().value(0));
}

// The order is fixed, so two lists are equal exactly when each count, total and counter is. Counts
// alone would miss a row changed in place, hence the totals.
QStringList QuotesLayawaysFixture::written() {
    QStringList found;
    for (const char* table :
         {"quotes", "quote_items", "layaways", "layaway_items", "layaway_payments",
          "cash_movements", "stock_moves", "sales", "sale_items", "sale_payments"})
        found << QString::fromLatin1(table) + u':' +
                     QString::number(countOf(QString::fromLatin1(table)));
    // TOTAL gives 0 for an empty table, where SUM would give NULL.
    found << QStringLiteral("stock:") +
                 QString::number(number(QStringLiteral("SELECT TOTAL(stock) FROM products")));
    found << QStringLiteral("variant stock:") + QString::number(number(QStringLiteral(
                                                    "SELECT TOTAL(stock) FROM product_variants")));
    found << QStringLiteral("paid:") +
                 QString::number(number(QStringLiteral("SELECT TOTAL(paid) FROM layaways")));
    // A counter can move although no row was kept, so it needs an entry of its own.
    for (const char* key : {"quote_seq", "layaway_seq", "sale_seq"})
        found << QString::fromLatin1(key) + u':' + meta(QString::fromLatin1(key));
    found << QStringLiteral("invoice:") + QString::number(nextInvoiceNumber());
    return found;
}

// `when` is all the text between the trigger's name and BEGIN, so it may end in a WHEN condition.
// ABORT undoes just the refused statement; undoing the earlier ones is left to the transaction of
// the code under test.
void QuotesLayawaysFixture::refuse(const QString& when) {
    const std::unique_ptr<SqliteDb> file = CompanyDbOpener::open(company_.dbPath(), false);
    file->execute(QStringLiteral("CREATE TRIGGER refused_in_test ") + when +
                  QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
}

// The connection is a temporary that lives until the end of the statement, long enough for the
// drop. The trigger has to exist, as there is no IF EXISTS.
void QuotesLayawaysFixture::allowAgain() {
    CompanyDbOpener::open(company_.dbPath(), false)
        ->execute(QStringLiteral("DROP TRIGGER refused_in_test"));
}

// Writes nothing to the database; fields not set here keep the defaults of QuoteItem.
QuoteItem QuotesLayawaysFixture::quoteLine(const QString& code, double qty, double price,
                                           bool exempt) {
    QuoteItem line;
    line.code = code;
    line.name = code;
    line.qty = qty;
    line.price = price;
    line.exempt = exempt;
    return line;
}

LayawayItem QuotesLayawaysFixture::layawayLine(const QString& code, double qty, double price) {
    LayawayItem line;
    line.code = code;
    line.name = code;
    line.qty = qty;
    line.price = price;
    return line;
}
