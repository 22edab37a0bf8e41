/*
 * Fills invoice data with a business header, a title, a reference, a date and a cashier, and
 * rewrites stored ISO days for display, so that 2026-03-05 reads 05/03/2026.
 */
#include "ui/shared/pages/plain_document.h"

#include "data/sales/document_stamp.h"

#include <QDate>

InvoiceData PlainDocument::of(const Business& business, const QString& title,
                              const QString& reference, const QDateTime& date,
                              const QString& cashier) {
    InvoiceData data;
    DocumentStamp::business(business, data);
    data.title = title;
    data.number = reference;
    data.date = date;
    data.cashier = cashier;
    return data;
}

QString PlainDocument::dayText(const QString& isoDay) {
    const QDate day = QDate::fromString(isoDay, Qt::ISODate);
    return day.isValid() ? day.toString(kDateFormat) : QString();
}
