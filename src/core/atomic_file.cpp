#include "core/atomic_file.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

bool AtomicFile::write(const QString& path, const QByteArray& bytes, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString tmpPath = path + QStringLiteral(".tmp");
    QFile tmp(tmpPath);
    // Owner-only: these files may hold pairing codes.
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(tmp.errorString());
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (tmp.write(bytes) != bytes.size() || !tmp.flush() || ::fsync(tmp.handle()) != 0) {
        const QString reason = tmp.errorString();
        tmp.close();
        tmp.remove();
        return fail(reason);
    }
    tmp.close();
    if (std::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}
