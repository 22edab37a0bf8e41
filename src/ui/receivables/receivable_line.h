#pragma once

#include "data/models/receivable_row.h"

#include <QDateTime>
#include <QString>

// A sale on credit as the page lists it, with its figures of time worked out
// once per read: each reading of local time asks the system for its time
// zone, too slow to repeat for every row at every keystroke.
struct ReceivableLine {
    ReceivableRow row;
    QDateTime due;
    qint64 daysLate = 0;
    bool overdue = false;
    // The customer's name, the reference and the fiscal number, lower-cased.
    QString searched;

    static ReceivableLine of(ReceivableRow row, int creditDays, const QDateTime& now);
    // Whether a lower-cased, trimmed search text is in it; an empty one always is.
    bool matches(const QString& needle) const;
};
