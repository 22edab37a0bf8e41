#pragma once

#include <QPixmap>

class QString;

// A product's picture as a thumbnail at least `side` pixels on each side:
// decoded at that size straight from the file, once, then kept in the pixmap
// cache, so a long list decodes only the pictures it paints. A null pixmap
// when the product has no picture or its file cannot be read.
class ProductThumbnail {
public:
    static QPixmap of(const QString& storedName, int side);
    // The same for a picture file anywhere (one just picked, not stored yet).
    static QPixmap ofFile(const QString& path, int side);
    // How many pictures were read from their files so far (what a long list costs).
    static int decodedSoFar();
};
