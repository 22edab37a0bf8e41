#pragma once

#include <QString>

// Tells whether a file is a usable company database: it opens read-only on a
// connection of its own, passes SQLite's full integrity check and holds the
// catalogue table.
class BackupValidator {
public:
    static bool isValidBackup(const QString& path);
};
