/*
 * Reads a picked file and returns either its bytes or a refusal sentence, testing the cheap
 * conditions first and decoding last.
 */
#include "core/logo_pick.h"

#include <QFile>
#include <QImage>
#include <QtConcurrent>

namespace {

LogoPick refused(const QString& sentence) {
    LogoPick pick;
    pick.refusal = sentence;
    return pick;
}

}  // namespace

QString LogoPick::unreadable() {
    return QStringLiteral("No pude leer esa imagen. Probá con un PNG o un JPG.");
}

LogoPick LogoPick::of(const QString& path) {
    QFile file(path);
    // A missing file has size 0, so it passes here and is refused when it fails to open.
    if (file.size() > kMaxBytes)
        return refused(
            QStringLiteral("Esa imagen pesa demasiado. Usá una más liviana, de menos de 3 MB."));
    if (!file.open(QIODevice::ReadOnly))
        return refused(unreadable());
    LogoPick pick;
    pick.bytes = file.readAll();
    // Decoding is only a test: the image is dropped and the file's own bytes are kept.
    if (pick.bytes.isEmpty() || QImage::fromData(pick.bytes).isNull())
        return refused(unreadable());
    return pick;
}

QFuture<LogoPick> LogoPick::check(const QString& path) {
    return QtConcurrent::run([path] { return of(path); });
}
