#pragma once

#include "ui/shared/pages/account_document.h"

#include <QChar>
#include <QDateTime>
#include <QString>

#include <utility>

// A document on credit as an account page lists it, with its figures of time
// worked out once per read: each reading of local time asks the system for
// its time zone, too slow to repeat for every row at every keystroke. `Row`
// carries `dueDate(days)`, `daysLate(days, now)`, `isOverdue(days, now)`,
// `owed()` and `charges`.
template <typename Row>
struct AccountLine {
    Row row;
    QDateTime due;
    qint64 daysLate = 0;
    bool overdue = false;
    // What a search finds the row by, lower-cased.
    QString searched;

    static AccountLine of(Row row, int termDays, const QDateTime& now,
                          const AccountDocument& document) {
        AccountLine line;
        line.due = row.dueDate(termDays);
        line.daysLate = row.daysLate(termDays, now);
        line.overdue = row.isOverdue(termDays, now);
        line.searched = document.party + QChar::LineFeed + document.reference;
        if (!document.alsoSearched.isEmpty())
            line.searched += QChar::LineFeed + document.alsoSearched;
        line.searched = line.searched.toLower();
        line.row = std::move(row);
        return line;
    }

    // Whether a lower-cased, trimmed search text is in it; an empty one always is.
    bool matches(const QString& needle) const {
        return needle.isEmpty() || searched.contains(needle);
    }
};
