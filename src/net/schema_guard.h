#pragma once

#include "db/app_exec.h"

#include <QString>
#include <QStringList>

// Checks the table and column names of a structured call that came over the
// LAN against the database's own schema before any statement is built from
// them, so a name can never carry SQL of its own. Unknown names throw a
// UserError with the sentence for the error reply.
class SchemaGuard {
public:
    // A table, or also a view when `orView`.
    static void requireTable(AppExec& exec, const QString& table, bool orView = false);
    // Each name must be a column of the table; empty names are skipped.
    static void requireColumns(AppExec& exec, const QString& table, const QStringList& columns);
};
