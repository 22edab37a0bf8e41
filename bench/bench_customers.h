#pragma once

#include "db/app_exec.h"

#include <QString>

// Adds named customers ("Cliente 1" … with a phone each) to the company
// until it holds at least `count`; a company that has them already is left alone.
inline void addBenchCustomers(AppDb& db, int count) {
    const qint64 held = db.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM customers"))
                            .first()
                            .value("n")
                            .toLongLong();
    if (held >= count)
        return;
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO customers (name, phone) SELECT 'Cliente ' || i, "
                   "printf('9%07d', i) FROM n"),
               {count});
}
