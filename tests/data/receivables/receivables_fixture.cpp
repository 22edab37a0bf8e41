/*
 * Inserts customers and sales directly as table rows, without going through the repositories, so a
 * test can choose any date, amount or status. The add methods return the new row's id, which the
 * readers and renameCustomer then take. addCredit is a shortcut over addSale and relies on its
 * default status, credit.
 */
#include "receivables_fixture.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

qint64 ReceivablesFixture::addCustomer(const QString& name, int creditDays, const QString& phone) {
    return db().insert(QStringLiteral("customers"), {{QStringLiteral("name"), name},
                                                     {QStringLiteral("phone"), phone},
                                                     {QStringLiteral("credit_days"), creditDays}});
}

qint64 ReceivablesFixture::addSale(const QDateTime& date, double total, double paid,
                                   std::optional<qint64> customerId, const QString& status,
                                   const QString& customerName) {
    // Only the sales row is written: a paid amount above 0 brings no payment rows, and subtotal
    // equals total. References run V-1, V-2 and so on within one fixture. customer_name stays
    // empty unless passed, even when customerId is given.
    return db().insert(QStringLiteral("sales"),
                       {{QStringLiteral("reference"), QStringLiteral("V-%1").arg(++references_)},
                        {QStringLiteral("date"), DateTimeText::isoLocal(date)},
                        {QStringLiteral("customer_id"), RowFields::idValue(customerId)},
                        {QStringLiteral("customer_name"), customerName},
                        {QStringLiteral("subtotal"), total},
                        {QStringLiteral("total"), total},
                        {QStringLiteral("paid"), paid},
                        {QStringLiteral("status"), status}});
}

qint64 ReceivablesFixture::addCredit(double total, double paid) {
    return addSale(Clock::now(), total, paid);
}

void ReceivablesFixture::setCreditDays(const QString& text) {
    AppMeta::set(db(), QStringLiteral("credit_days"), text);
}

// Changes the customers row only; sales keep the customer_name they were stored with.
void ReceivablesFixture::renameCustomer(qint64 customerId, const QString& name) {
    db().update(QStringLiteral("customers"), {{QStringLiteral("name"), name}},
                QStringLiteral("id = ?"), {customerId});
}

qint64 ReceivablesFixture::chargeCount(qint64 saleId) {
    return RowFields::firstInteger(db().rawQuery(
        QStringLiteral("SELECT COUNT(*) FROM sale_charges WHERE sale_id = ?"), {saleId}));
}
