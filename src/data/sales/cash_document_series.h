#pragma once

#include "data/models/cash_movement.h"

#include <QString>

class AppExec;

// A kind of document paid at the cash desk over time (a layaway, a repair):
// numbered by a counter of its own without the day ("AP-00001"), its money
// in and out booked in cash under a category of its own.
struct CashDocumentSeries {
    QString counterKey;
    QString referencePrefix;
    int referenceDigits = 0;
    QString cashCategory;

    // The next reference, drawn before the document's transaction opens: it
    // stays used when that transaction fails.
    QString nextReference(AppExec& exec) const;
    // Money in or out of the cash desk, counted by date against whichever
    // register is open.
    CashMovement moveCash(AppExec& exec, const QString& type, const QString& note,
                          double amount) const;
};
