#pragma once

#include "db/db_error.h"

// A call to the principal PC that failed: refused, answered with an error or
// not answered. `message()` is the complete sentence to show the user.
class RemoteDbUnavailable : public DbError {
public:
    explicit RemoteDbUnavailable(const QString& sentence) : DbError(sentence) {}
    // The principal answered with this error, so the connection itself is
    // fine; `principalCode` is SQLite's result code there, 0 when it sent none.
    RemoteDbUnavailable(const QString& sentence, int principalCode)
        : DbError(sentence), answered_(true), principalCode_(principalCode) {}

    bool answered() const { return answered_; }
    int principalCode() const { return principalCode_; }

private:
    bool answered_ = false;
    int principalCode_ = 0;
};
