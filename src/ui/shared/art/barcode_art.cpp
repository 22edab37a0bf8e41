#include "ui/shared/art/barcode_art.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>

#include <memory>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// The code as zint draws it, one pixel per module, or a null image.
QImage encoded(const QString& code, int symbology) {
    const QByteArray data = code.toUtf8();
    if (data.isEmpty())
        return {};
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return {};
    symbol->symbology = symbology;
    // Text as the program holds it: Code 128 refuses what Latin-1 lacks.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    symbol->scale = 0.5f;  // one pixel per module
    if (ZBarcode_Encode_and_Buffer(symbol.get(),
                                   reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size()), 0) >= ZINT_ERROR)
        return {};
    const QImage image(symbol->bitmap, symbol->bitmap_width, symbol->bitmap_height,
                       3 * symbol->bitmap_width, QImage::Format_RGB888);
    return image.copy();  // the bitmap goes with the symbol
}

}  // namespace

QImage BarcodeArt::bars(const QString& code, BarcodeSymbology symbology, QSize size) {
    const int kind = symbology == BarcodeSymbology::ean13 ? BARCODE_EANX : BARCODE_CODE128;
    const QImage drawn = encoded(code, kind);
    if (drawn.isNull())
        return drawn;
    // Every module as wide as the next, centred: bars of uneven widths or
    // with blurred edges do not scan.
    const int module = std::max(1, size.width() / drawn.width());
    const QImage wide = drawn.scaled(std::min(size.width(), drawn.width() * module), size.height(),
                                     Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage art(size, QImage::Format_RGB888);
    art.fill(Qt::white);
    QPainter painter(&art);
    painter.drawImage((size.width() - wide.width()) / 2, 0, wide);
    return art;
}

QImage BarcodeArt::qr(const QString& code, int side) {
    const QImage drawn = encoded(code, BARCODE_QRCODE);
    return drawn.isNull() ? drawn
                          : drawn.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation);
}
