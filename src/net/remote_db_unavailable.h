#pragma once

#include "db/db_error.h"

#include <sqlite3.h>

// A call to the principal PC that failed: refused, answered with an error or
// not answered. `message()` is the complete sentence to show the user.
class RemoteDbUnavailable : public DbError {
public:
    explicit RemoteDbUnavailable(const QString& sentence) : DbError(sentence) {}
    // The principal answered with this error, so the connection itself is
    // fine; `principalCode` is SQLite's result code there, 0 when it sent none.
    // An engine failure comes with the engine's own English text, which
    // `message()` keeps for the program and `userMessage()` turns into the
    // Spanish sentence, as for a failure of this PC's own file; the principal
    // words its busy refusal itself.
    RemoteDbUnavailable(const QString& sentence, int principalCode)
        : DbError(sentence, {}, {}, (principalCode & 0xff) == SQLITE_BUSY ? 0 : principalCode),
          answered_(true),
          principalCode_(principalCode) {}

    bool answered() const { return answered_; }
    int principalCode() const { return principalCode_; }

private:
    bool answered_ = false;
    int principalCode_ = 0;
};
