/*
 * Builds a payable from a purchase row and settles the two values that need fallbacks: the
 * supplier's name and the due date.
 */
#include "data/models/payable_row.h"

#include "data/models/row_fields.h"

PayableRow PayableRow::fromMap(const Row& row) {
    PayableRow payable;
    payable.purchase = Purchase::fromMap(row);
    payable.supplierName = RowFields::text(row, QStringLiteral("sup_name"));
    // The joined name comes first, then the one on the purchase, then kNoSupplier, so the name
    // never stays empty.
    if (payable.supplierName.isEmpty())
        payable.supplierName = payable.purchase.supplier;
    if (payable.supplierName.isEmpty())
        payable.supplierName = kNoSupplier;
    payable.charges = RowFields::number(row, QStringLiteral("charges"));
    return payable;
}

QDateTime PayableRow::dueDate(int termDays) const {
    const QString own = purchase.dueDate.trimmed();
    if (!own.isEmpty()) {
        // A day counts from its local midnight; text that parses neither as a day nor as a moment
        // falls through to the term.
        const QDate day = QDate::fromString(own, Qt::ISODate);
        if (day.isValid())
            return day.startOfDay();
        const QDateTime moment = QDateTime::fromString(own, Qt::ISODateWithMs);
        if (moment.isValid())
            return moment;
    }
    // Widening before the multiplication keeps a long term from overflowing int; 30 days are
    // 2592000 seconds.
    return purchase.date.addSecs(qint64(termDays) * 24 * 60 * 60);
}
