/*
 * Reads and writes the `business` row with id 1; the write inserts with the replace rule, so it
 * also works when no row exists.
 */
#include "data/settings/business_repository.h"

#include "db/app_exec.h"

Business BusinessRepository::get() const {
    QueryOptions options;
    options.where = QStringLiteral("id = 1");
    options.limit = 1;
    const Rows rows = db().query(QStringLiteral("business"), options);
    return rows.isEmpty() ? Business() : Business::fromMap(rows.first());
}

void BusinessRepository::update(const Business& business) const {
    db().insert(QStringLiteral("business"), business.toMap(), {}, ConflictRule::replace);
}
