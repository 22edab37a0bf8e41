#pragma once

#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/money.h"

#include <QDateTime>

#include <algorithm>

// What a document on credit still owes and how late it is, the same for a
// purchase and a sale: `Record` holds the document in `document()` (with
// `total` and `paid`) and says when it falls due in `dueDate(termDays)`.
template <typename Record>
struct CreditFigures {
    double charges = 0;  // the late charges added to the document

    // Total and charges less what was paid, never below 0.
    double owed() const {
        const auto& document = record().document();
        return std::max(0.0, document.total + charges - document.paid);
    }
    qint64 daysLate(int termDays, const QDateTime& now = Clock::now()) const {
        return DateTimeText::wholeDays(record().dueDate(termDays), now);
    }
    bool isOverdue(int termDays, const QDateTime& now = Clock::now()) const {
        return owed() > Money::kPaidTolerance && daysLate(termDays, now) > 0;
    }

private:
    const Record& record() const { return static_cast<const Record&>(*this); }
};
