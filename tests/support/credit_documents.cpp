/*
 * Reads a document's paid amount, status and payment count with direct SQL on the tables it was
 * given.
 */
#include "support/credit_documents.h"

#include "data/models/row_fields.h"
#include "db/app_exec.h"

double CreditDocuments::paidOf(qint64 id) const {
    // SQL cannot bind a table name as a parameter, so arg() splices it in; the id is bound.
    return RowFields::firstNumber(
        db_.rawQuery(QStringLiteral("SELECT paid FROM %1 WHERE id = ?").arg(documents_), {id}));
}

QString CreditDocuments::statusOf(qint64 id) const {
    const Rows rows =
        db_.rawQuery(QStringLiteral("SELECT status FROM %1 WHERE id = ?").arg(documents_), {id});
    return rows.isEmpty() ? QString() : RowFields::text(rows.first(), QStringLiteral("status"));
}

qint64 CreditDocuments::paymentCount(qint64 id) const {
    return RowFields::firstInteger(db_.rawQuery(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(payments_, owner_), {id}));
}
