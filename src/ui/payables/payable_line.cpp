/*
 * Builds a credit purchase's line with its time figures and search text, then answers searches
 * against that text.
 */
#include "ui/payables/payable_line.h"

PayableLine PayableLine::of(PayableRow row, int termDays, const QDateTime& now) {
    PayableLine line;
    line.due = row.dueDate(termDays);
    line.daysLate = row.daysLate(termDays, now);
    line.overdue = row.isOverdue(termDays, now);
    line.searched = (row.supplierName + QChar::LineFeed + row.purchase.reference).toLower();
    // Moved last, since every figure above reads row.
    line.row = std::move(row);
    return line;
}

bool PayableLine::matches(const QString& needle) const {
    return needle.isEmpty() || searched.contains(needle);
}
