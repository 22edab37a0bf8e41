/*
 * Writes small files whole by way of a synced temporary file renamed over the target, and helps
 * callers with what surrounds that: a second copy, an explanation for the user and moving a bad
 * file out of the way. Failures come back as return values with a reason, not as exceptions.
 */
#include "core/atomic_file.h"

#include "core/date_time_text.h"
#include "core/file_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

bool AtomicFile::write(const QString& path, const QByteArray& bytes, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // In the same folder as the target, because a rename cannot cross file systems.
    const QString tmpPath = path + QStringLiteral(".tmp");
    QFile tmp(tmpPath);
    // Owner-only: these files may hold pairing codes.
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(FileFailure::reasonOf(tmp));
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // `flush` empties Qt's buffer and `fsync` the system's. Without the sync, a power cut after
    // the rename could leave the new name on incomplete data.
    if (tmp.write(bytes) != bytes.size() || !tmp.flush() || ::fsync(tmp.handle()) != 0) {
        // Read before closing and removing, which can reset the file's error.
        const QString reason = FileFailure::reasonOf(tmp);
        tmp.close();
        tmp.remove();
        return fail(reason);
    }
    tmp.close();
    if (std::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(path).constData()) !=
        0)
        return fail(FileFailure::told(QStringLiteral("no se pudo poner el archivo nuevo en su lugar"),
                                      QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}

bool AtomicFile::writeWithBackup(const QString& path, const QByteArray& bytes, QString* error) {
    if (!write(path, bytes, error))
        return false;
    // The copy holds the same new bytes, not the previous ones. It is written only after the main
    // file succeeded, so a failed write leaves the last good copy alone. Its own failure is
    // ignored: true speaks for the main file.
    write(backupPath(path), bytes);
    return true;
}

QString AtomicFile::backupPath(const QString& path) {
    return path + QStringLiteral(".bak");
}

QString AtomicFile::whyUnwritable(const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("La carpeta elegida no existe.");
    if (!folder.isWritable())
        return QStringLiteral("No hay permiso para escribir en esa carpeta.");
    // Reached by elimination, once the folder exists and is writable.
    return QStringLiteral("El disco no aceptó el archivo; revisá que tenga espacio libre.");
}

QString AtomicFile::setAside(const QString& path, const QString& label) {
    // An empty answer means nothing was moved, either because nothing was there or because the
    // rename failed.
    if (!QFile::exists(path))
        return {};
    QString stamp = DateTimeText::isoLocalNow();
    // Colons from the time are not allowed in file names on some file systems.
    stamp.replace(QLatin1Char(':'), QLatin1Char('-'));
    const QString target = path + QLatin1Char('.') + label + QLatin1Char('-') + stamp;
    // QDir's rename also moves a folder found where the file should be.
    return QDir().rename(path, target) ? target : QString();
}
