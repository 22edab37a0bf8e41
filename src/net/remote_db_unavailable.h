#pragma once

#include "db/db_error.h"

// A call to the principal PC that failed: refused, answered with an error or
// not answered. `message()` is the complete sentence to show the user.
class RemoteDbUnavailable : public DbError {
public:
    explicit RemoteDbUnavailable(const QString& sentence) : DbError(sentence) {}
};
