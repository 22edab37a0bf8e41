/*
 * Removes surplus automatic backups: `prune` reads the folder and deletes, while `surplus` only
 * decides, from the list it is given.
 */
#include "backup/backup_pruner.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>

QList<BackupFile> BackupPruner::surplus(QList<BackupFile> files, int keep) {
    files.removeIf([](const BackupFile& f) { return !f.automatic; });
    std::stable_sort(files.begin(), files.end(), [](const BackupFile& a, const BackupFile& b) {
        return a.modified > b.modified;
    });
    QSet<QDate> daysSeen;
    QList<BackupFile> removed;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QDate day = files.at(i).modified.toLocalTime().date();
        // Newest first, so the first file met of a day is that day's newest.
        const bool newestOfRecentDay = !daysSeen.contains(day) && daysSeen.size() < kDaysKept;
        daysSeen.insert(day);
        // With `keep` 2 and files from today at 12:00, 11:00 and 10:00 and yesterday at 9:00, only
        // today's 10:00 goes: yesterday's is fourth, but the newest of its day.
        if (i >= keep && !newestOfRecentDay)
            removed.append(files.at(i));
    }
    return removed;
}

void BackupPruner::prune(const QString& folder, int keep) {
    QList<BackupFile> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files))
        files.append(BackupFile::at(info.filePath()));
    for (const BackupFile& file : surplus(files, keep))
        QFile::remove(file.file);
}
