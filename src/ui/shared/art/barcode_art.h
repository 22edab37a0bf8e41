#pragma once

#include "core/code_gen.h"

#include <QImage>
#include <QSize>

class QString;

// A product code drawn for the screen: as bars in a symbology, without the
// digits under them, or as a QR code. A null image when the symbology cannot
// carry the code (13 digits whose last one is not their check digit, a
// character Code 128 has no bars for).
class BarcodeArt {
public:
    static constexpr QSize kBarsSize{240, 38};
    static constexpr int kQrSide = 38;

    static QImage bars(const QString& code, BarcodeSymbology symbology, QSize size = kBarsSize);
    static QImage qr(const QString& code, int side = kQrSide);
};
