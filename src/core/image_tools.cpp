/*
 * Re-encodes a picture to a smaller form and falls back to the input bytes whenever that fails or
 * brings no gain. The worker entry calls the synchronous wrapper, which turns exceptions into the
 * unchanged input around the real work. That work decodes, scales, chooses a format by
 * transparency and then compares sizes.
 */
#include "core/image_tools.h"

#include <QBuffer>
#include <QImage>
#include <QtConcurrent>

namespace {

QByteArray encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return out;
}

bool usesTransparency(const QImage& image) {
    if (!image.hasAlphaChannel())
        return false;
    // ARGB32 gives each pixel one 32-bit QRgb, which the scan line cast below relies on.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Alpha from 250 to 255 counts as opaque, so a nearly solid picture may still become a
            // JPEG.
            if (qAlpha(line[x]) < 250)
                return true;
        }
    }
    return false;
}

}  // namespace

ImagenLista ImageTools::trabajo(const QByteArray& bytes, const QString& extension, int lado) {
    const ImagenLista unchanged{bytes, extension};
    QImage image;
    if (!image.loadFromData(bytes) || image.isNull())
        return unchanged;

    bool resized = false;
    // Only shrinks: with a side of 900, 1800x1200 becomes 900x600, while 600x400 keeps its size.
    if (image.width() > lado || image.height() > lado) {
        image = image.width() >= image.height()
                    ? image.scaledToWidth(lado, Qt::SmoothTransformation)
                    : image.scaledToHeight(lado, Qt::SmoothTransformation);
        resized = true;
    }

    ImagenLista candidate;
    if (usesTransparency(image)) {
        candidate = {encode(image, "PNG"), QStringLiteral(".png")};
    } else {
        // JPEG stores no alpha, so the channel is dropped before both encodings are compared.
        const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
        const QByteArray jpeg = encode(opaque, "JPEG", 85);
        const QByteArray png = encode(opaque, "PNG");
        candidate = png.size() < jpeg.size() ? ImagenLista{png, QStringLiteral(".png")}
                                             : ImagenLista{jpeg, QStringLiteral(".jpg")};
    }
    // A failed encoding leaves no bytes, which would otherwise win the size comparison below.
    if (candidate.bytes.isEmpty())
        return unchanged;
    // A resized picture is kept even if its bytes grew, since the side limit matters more.
    return resized || candidate.bytes.size() < bytes.size() ? candidate : unchanged;
}

QFuture<ImagenLista> ImageTools::optimizar(const QByteArray& bytes, const QString& extension,
                                           int lado) {
    // The lambda captures copies, so the caller's arguments may go away before the worker runs.
    return QtConcurrent::run([bytes, extension, lado] { return optimizarAqui(bytes, extension, lado); });
}

ImagenLista ImageTools::optimizarAqui(const QByteArray& bytes, const QString& extension, int lado) {
    try {
        return trabajo(bytes, extension, lado);
    } catch (...) {
        return ImagenLista{bytes, extension};
    }
}
