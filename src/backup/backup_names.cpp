/*
 * Builds file names from a kind and a local-time minute; the prefix `freePath` writes is the one
 * `isAutomatic` reads back.
 */
#include "backup/backup_names.h"

#include "core/clock.h"

#include <QDir>
#include <QFileInfo>

QString BackupNames::stamp(const QDateTime& moment) {
    return moment.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
}

QString BackupNames::freePath(const QString& folder, const QString& kind, const QDateTime& moment) {
    const QDir dir(folder);
    const QString base = kind + QLatin1Char('-') + stamp(moment);
    QString path = dir.filePath(base + QStringLiteral(".db"));
    // The stamp stops at minutes, so two copies of one kind can meet: with "auto-<stamp>.db"
    // taken, the next try is "auto-<stamp>-2.db".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1-%2.db").arg(base).arg(n));
    return path;
}

bool BackupNames::isAutomatic(const QString& fileName) {
    return fileName.startsWith(QLatin1String(kAuto) + QLatin1Char('-'));
}

QString BackupNames::suggestedName() {
    return QStringLiteral("Tavrin-respaldo-%1.db").arg(stamp(Clock::now()));
}

QString BackupNames::suggestedMigrationName() {
    return QStringLiteral("Tavrin-mudanza-%1.tavrin").arg(stamp(Clock::now()));
}
