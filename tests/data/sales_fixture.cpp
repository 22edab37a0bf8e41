/*
 * Prepares a company for sales tests and reads back what a sale leaves behind. Settings go to the
 * single business row or to the key and value store of LocalDb, and customers and the invoice
 * range go straight to their tables. The constructor sets the tax rate first, so a test that wants
 * another rate passes it in or calls setBusiness later. Sale and return lines come from the same
 * template, which keeps their naming alike.
 */
#include "sales_fixture.h"

#include "core/clock.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "support/sample_line.h"

SalesFixture::SalesFixture(double taxRate) {
    setBusiness(QStringLiteral("tax_rate"), taxRate);
}

void SalesFixture::setBusiness(const QString& column, const QVariant& value) {
    db().update(QStringLiteral("business"), {{column, value}}, QStringLiteral("id = 1"));
}

void SalesFixture::setMeta(const QString& key, const QString& value) {
    LocalDb::instance().setMeta(key, value);
}

QString SalesFixture::meta(const QString& key) {
    return LocalDb::instance().getMeta(key);
}

qint64 SalesFixture::addCustomer(const QString& name, int points, bool isDefault) {
    return db().insert(QStringLiteral("customers"),
                       {{QStringLiteral("name"), name},
                        {QStringLiteral("points"), qint64(points)},
                        {QStringLiteral("is_default"), qint64(isDefault ? 1 : 0)}});
}

int SalesFixture::pointsOf(qint64 customerId) {
    // The customer must exist, because first() on an empty result is not allowed.
    return static_cast<int>(
        db().rawQuery(QStringLiteral("SELECT points FROM customers WHERE id = ?"), {customerId})
            .first()
            .toInt(QStringLiteral("points")));
}

void SalesFixture::setInvoiceRange(qint64 from, qint64 to, qint64 next) {
    // This changes the row of kind 'invoice' and inserts none, so that row has to be there
    // already. The limit date counts from Clock::today(), so the range stays valid whatever day
    // the tests run.
    db().update(QStringLiteral("fiscal_ranges"),
                {{QStringLiteral("cai"), QStringLiteral("ABC123-DEF456")},
                 {QStringLiteral("range_from"), from},
                 {QStringLiteral("range_to"), to},
                 {QStringLiteral("next_number"), next},
                 {QStringLiteral("limit_date"), Clock::today().addYears(1).toString(Qt::ISODate)}},
                QStringLiteral("kind = 'invoice'"));
}

QString SalesFixture::lastActivity() {
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT description FROM activity_log ORDER BY id DESC LIMIT 1"));
    // An empty log gives an empty string, so a test can call this before anything is recorded.
    return rows.isEmpty() ? QString() : rows.first().toText(QStringLiteral("description"));
}

SaleItem SalesFixture::line(const QString& code, double qty, double price, bool exempt) {
    return sampleLine<SaleItem>(code, qty, price, exempt);
}

ReturnItem SalesFixture::returned(const QString& code, double qty, double price) {
    return sampleLine<ReturnItem>(code, qty, price);
}
