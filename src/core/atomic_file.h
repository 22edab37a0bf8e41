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
};
