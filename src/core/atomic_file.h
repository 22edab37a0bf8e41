#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's content in one step: the bytes go to `path`.tmp, are
// synced to disk and renamed over `path`, so a crash at any instant leaves
// either the old or the new content readable.
class AtomicFile {
public:
    // False (with the reason in `error` when given) when the file could not be written.
    static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);
    // Like `write`, then the same bytes go atomically to `backupPath(path)`:
    // the last copy known good, for when the file itself is found damaged.
    // The answer is the main file's; a copy that could not be written leaves
    // the previous copy in place.
    static bool writeWithBackup(const QString& path, const QByteArray& bytes,
                                QString* error = nullptr);
    static QString backupPath(const QString& path);
    // Why a file could not be written to `path`, as a sentence for the user:
    // the file system's own reason comes in English.
    static QString whyUnwritable(const QString& path);
    // Renames a damaged file to `path`.`label`-<local date and time>, where it
    // stays for whoever wants to look at it; the new name, or null when there
    // was no file or it could not be renamed.
    static QString setAside(const QString& path, const QString& label);
};
