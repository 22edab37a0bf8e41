/*
 * Works out a credit sale's due date, lateness and search text once, so filtering is a plain
 * substring test.
 */
#include "ui/receivables/receivable_line.h"

ReceivableLine ReceivableLine::of(ReceivableRow row, int creditDays, const QDateTime& now) {
    ReceivableLine line;
    line.due = row.dueDate(creditDays);
    line.daysLate = row.daysLate(creditDays, now);
    line.overdue = row.isOverdue(creditDays, now);
    // The line feeds keep a search from matching across two fields.
    line.searched = (row.customerName + QChar::LineFeed + row.sale.reference + QChar::LineFeed +
                     row.sale.caiNumber)
                        .toLower();
    // Moved last, since the lines above still read it.
    line.row = std::move(row);
    return line;
}

bool ReceivableLine::matches(const QString& needle) const {
    return needle.isEmpty() || searched.contains(needle);
}
