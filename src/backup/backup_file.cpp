/*
 * Describes a backup from its path, taking time and size from the file system and the automatic
 * flag from the file name.
 */
#include "backup/backup_file.h"

#include "backup/backup_names.h"

#include <QFileInfo>

#include <cmath>

BackupFile BackupFile::at(const QString& path) {
    const QFileInfo info(path);
    return {path, info.lastModified(), info.size(), BackupNames::isAutomatic(info.fileName())};
}

QString BackupFile::name() const {
    return QFileInfo(file).fileName();
}

QString BackupFile::size() const {
    return sizeText(bytes);
}

QString BackupFile::sizeText(qint64 bytes) {
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = 1024 * 1024;
    if (bytes < kKilo)
        return QStringLiteral("%1 B").arg(bytes);
    // Whole kilobytes, rounded: 1536 bytes are 1.5 and read "2 KB".
    if (bytes < kMega)
        return QStringLiteral("%1 KB").arg(std::llround(static_cast<double>(bytes) / kKilo));
    return QStringLiteral("%1 MB").arg(static_cast<double>(bytes) / kMega, 0, 'f', 1);
}
