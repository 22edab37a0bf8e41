#pragma once

#include <QString>

// Tells whether a file is a usable company database: it opens read-only on a
// connection of its own, passes SQLite's full integrity check and holds the
// catalogue table.
class BackupValidator {
public:
    static bool isValidBackup(const QString& path);
    // The schema version the file says it has, read from its own bytes; 0
    // when it cannot be read.
    static int schemaVersionOf(const QString& path);
};
