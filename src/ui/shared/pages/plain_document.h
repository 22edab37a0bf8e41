#pragma once

#include "data/models/business.h"
#include "invoice/invoice_data.h"

#include <QDateTime>
#include <QString>

// A page-sized document without fiscal data, such as a quote or an order:
// the business' header, its title and reference, and who prints it.
class PlainDocument {
public:
    static inline const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

    // `cashier` is whoever prints it now, not who wrote it.
    static InvoiceData of(const Business& business, const QString& title, const QString& reference,
                          const QDateTime& date, const QString& cashier);
    // "dd/MM/yyyy" of a stored "yyyy-MM-dd", empty when it is not a date.
    static QString dayText(const QString& isoDay);
};
