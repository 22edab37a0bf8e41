/*
 * Writes suppliers, purchases and the payment term straight into the company's database, past the
 * repositories under test. Tests can thus store states such as a half-paid purchase or a term that
 * is no number.
 */
#include "payables_fixture.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

qint64 PayablesFixture::addSupplier(const QString& name) {
    return db().insert(QStringLiteral("suppliers"), {{QStringLiteral("name"), name}});
}

// Status and paid amount are stored as given, without checking one against the other. No payment
// row is written for `paid`, so paymentCount starts at 0.
qint64 PayablesFixture::addPurchase(const QDateTime& date, double total, double paid,
                                    const QString& status, const QString& dueDate,
                                    const QString& supplier, std::optional<qint64> supplierId) {
    return db().rawInsert(
        QStringLiteral("INSERT INTO purchases (reference, date, supplier, supplier_id, total, "
                       "paid, status, due_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("C-%1").arg(++references_), DateTimeText::isoLocal(date), supplier,
         RowFields::idValue(supplierId), total, paid, status, dueDate});
}

qint64 PayablesFixture::addCredit(double total, double paid) {
    return addPurchase(Clock::now(), total, paid);
}

void PayablesFixture::setTermDays(const QString& text) {
    AppMeta::set(db(), QStringLiteral("payable_days"), text);
}
