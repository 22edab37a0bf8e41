/*
 * Serves thumbnails from QPixmapCache and decodes the file only on a miss, with the side in the
 * key so that two sizes of one picture stay apart.
 */
#include "ui/shared/art/product_thumbnail.h"

#include "core/app_paths.h"

#include <QImageReader>
#include <QPixmapCache>

namespace {
int decoded = 0;
}  // namespace

int ProductThumbnail::decodedSoFar() {
    return decoded;
}

QPixmap ProductThumbnail::of(const QString& storedName, int side) {
    return ofFile(AppPaths::imageFile(storedName), side);
}

QPixmap ProductThumbnail::ofFile(const QString& path, int side) {
    if (path.isEmpty())
        return {};
    const QString key = QStringLiteral("thumbnail:%1:").arg(side) + path;
    QPixmap thumbnail;
    if (QPixmapCache::find(key, &thumbnail))
        return thumbnail;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Expanding makes the shorter edge equal to `side`: an 800 × 600 picture at side 100 is read
    // as 133 × 100.
    if (full.isValid())
        reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    const QImage image = reader.read();
    // Failed reads count as well.
    ++decoded;
    if (image.isNull())
        return {};
    thumbnail = QPixmap::fromImage(image);
    QPixmapCache::insert(key, thumbnail);
    return thumbnail;
}
