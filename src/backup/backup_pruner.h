#pragma once

#include "backup/backup_file.h"

#include <QList>
#include <QString>

// Keeps the automatic backups from growing without end: the newest `keep`
// stay, and so does the newest of each of the 7 most recent days that have
// one. Manual copies and those made before a restore are never touched.
class BackupPruner {
public:
    static constexpr int kDaysKept = 7;

    // The automatic files of `files` that pruning removes.
    static QList<BackupFile> surplus(QList<BackupFile> files, int keep);
    // Deletes the surplus automatic files of `folder`; errors on one file are ignored.
    static void prune(const QString& folder, int keep);
};
