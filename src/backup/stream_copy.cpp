/*
 * Pumps bytes from one device to another through a single reused buffer, and builds whole-file
 * replacement on top of that. `copyFile` runs `copy` into a QSaveFile, so the target changes only
 * at `commit`.
 */
#include "backup/stream_copy.h"

#include "core/file_failure.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {
constexpr qint64 kChunkBytes = 1024 * 1024;
}

StreamCopy::Result StreamCopy::copy(QIODevice& from, QIODevice& to, qint64 limit, qint64* copied) {
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        // Updated before each read, so it counts only chunks already written in full, whichever
        // way the loop ends.
        if (copied)
            *copied = total;
        const qint64 read = from.read(chunk.data(), chunk.size());
        if (read < 0)
            return Result::readFailed;
        if (read == 0)
            return Result::ok;
        total += read;
        // Tested before writing, so the chunk that crosses the limit never reaches `to`. With a
        // limit of 10, a first read of 12 bytes writes nothing, while exactly 10 is accepted.
        if (total > limit)
            return Result::tooLarge;
        if (to.write(chunk.constData(), read) != read)
            return Result::writeFailed;
    }
}

bool StreamCopy::copyFile(const QString& source, const QString& target, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(FileFailure::reasonOf(in));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(FileFailure::reasonOf(out));
    switch (copy(in, out)) {
        case Result::ok:
            break;
        case Result::readFailed:
            out.cancelWriting();
            return fail(FileFailure::reasonOf(in));
        // Only `writeFailed` lands here, as the default limit cannot be exceeded.
        default:
            out.cancelWriting();
            return fail(FileFailure::reasonOf(out));
    }
    if (!out.commit())
        return fail(FileFailure::reasonOf(out));
    return true;
}

bool StreamCopy::moveOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
