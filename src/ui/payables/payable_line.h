#pragma once

#include "data/models/payable_row.h"

#include <QDateTime>
#include <QString>

// A purchase on credit as the page lists it, with its figures of time worked
// out once per read rather than at every keystroke.
struct PayableLine {
    PayableRow row;
    QDateTime due;
    qint64 daysLate = 0;
    bool overdue = false;
    // The supplier's name and the reference, lower-cased.
    QString searched;

    static PayableLine of(PayableRow row, int termDays, const QDateTime& now);
    // Whether a lower-cased, trimmed search text is in it; an empty one always is.
    bool matches(const QString& needle) const;
};
