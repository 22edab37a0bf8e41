// The bars are read back by zbarimg, a reader that shares nothing with zint.
#include "ui/shared/art/barcode_art.h"
#include "kit_fixture.h"
#include "support/ui_helpers.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// What zbarimg reads in `bars`, given the quiet zone a label has around them
// and drawn four times larger, as a scanner sees it up close.
QString readBack(const QImage& bars) {
    // Four times the size plus 160 by 80 leaves 80 white pixels at each side and 40 above and
    // below. The whole-number scale keeps every bar in proportion.
    QImage page(bars.width() * 4 + 160, bars.height() * 4 + 80, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(QRect(80, 40, bars.width() * 4, bars.height() * 4), bars);
    // The painter must let go of the image before it is saved.
    painter.end();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bars.png"));
    page.save(file);
    QProcess reader;
    // With --raw only the decoded text is printed, without the name of the symbology. If the
    // reader cannot start, the result is empty and matches none of the codes.
    reader.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
                 {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    reader.waitForFinished(10000);
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

}  // namespace

class BarcodeArtTest : public KitTest {};

TEST_F(BarcodeArtTest, BarsReadBackAsTheCodeTheyDraw) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        << "zbarimg comes with zbar-tools (scripts/install-deps.sh)";
    for (const char* code :
         {"2001234567893", "7501055300075", "A-100", "TAV-0042", "200123456789"}) {
        const QString text = QString::fromLatin1(code);
        const QImage bars = BarcodeArt::bars(text, CodeGen::symbologyFor(text));
        ASSERT_FALSE(bars.isNull()) << code;
        // The size is fixed: five characters and thirteen give images of the same measure.
        EXPECT_EQ(bars.size(), BarcodeArt::kBarsSize);
        EXPECT_EQ(readBack(bars), text) << code;
        bars.save(galleryDir() + "/barcode-" + text + ".png");
    }
}

TEST_F(BarcodeArtTest, WhatASymbologyCannotCarryDrawsNothing) {
    // For 200123456789 the weighted sum is 22 + 3 × 25 = 97, so the check digit has to be 3 and
    // the 0 here is refused.
    EXPECT_TRUE(BarcodeArt::bars(QStringLiteral("2001234567890"), BarcodeSymbology::ean13).isNull())
        << "a wrong check digit";
    EXPECT_TRUE(BarcodeArt::bars(QStringLiteral("Café ☕"), BarcodeSymbology::code128).isNull());
    EXPECT_TRUE(BarcodeArt::bars(QString(), BarcodeSymbology::code128).isNull());
    // The same digits pass as a QR code, where they are plain text with no check digit to satisfy.
    const QImage qr = BarcodeArt::qr(QStringLiteral("2001234567890"));
    ASSERT_FALSE(qr.isNull()) << "a QR code carries any text";
    EXPECT_EQ(qr.size(), QSize(BarcodeArt::kQrSide, BarcodeArt::kQrSide));
}
