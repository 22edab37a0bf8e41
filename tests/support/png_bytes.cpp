/*
 * Encodes images as PNG in memory.
 */
#include "support/png_bytes.h"

#include <QBuffer>
#include <QImage>

QByteArray pngBytesOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to tell it.
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray smallLogoPng() {
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return pngBytesOf(picture);
}
