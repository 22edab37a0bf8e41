#pragma once

#include <QString>

#include <limits>

class QIODevice;

// Copies between devices in fixed-size chunks, so large databases and
// archive entries never sit in memory whole.
class StreamCopy {
public:
    enum class Result { ok, readFailed, writeFailed, tooLarge };

    // Stops with `tooLarge` as soon as more than `limit` bytes arrive.
    // `copied` receives the number of bytes written.
    static Result copy(QIODevice& from, QIODevice& to,
                       qint64 limit = std::numeric_limits<qint64>::max(), qint64* copied = nullptr);
    // Replaces `target` with a copy of `source` in one step (written beside it,
    // synced, then renamed), so an interrupted copy never leaves a half file.
    // False, with the reason in `error`, when it could not.
    static bool copyFile(const QString& source, const QString& target, QString* error = nullptr);
    // Renames `from` over `to` in one step, replacing a file there.
    static bool moveOver(const QString& from, const QString& to);
};
