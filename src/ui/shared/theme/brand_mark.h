#pragma once

#include <QPixmap>

// The product's isotype, the picture of the sign-in screen, at the given size;
// the first letter of "Tavrin" in bold white on the accent colour when the
// picture cannot be loaded.
class BrandMark {
public:
    static const QString& isotypePath();
    static QPixmap tile(int size, qreal devicePixelRatio = 2.0);
};
