#pragma once

#include <QPixmap>

// The product's isotype as a rounded tile of the given size: the brand
// picture when the program carries one, else the first letter of "Tavrin" in
// bold white on the accent colour.
class BrandMark {
public:
    static QPixmap tile(int size, qreal devicePixelRatio = 2.0);
};
