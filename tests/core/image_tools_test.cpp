/*
 * Checks how picture bytes are made lighter before use, by encoding generated images, passing them
 * with their extension through the optimiser and decoding what comes back. Pictures over the
 * longest side are scaled down in proportion, while a compact small one, or bytes that cannot be
 * decoded, return exactly as given together with their extension. A transparent picture has to
 * keep its alpha channel.
 */
#include "core/image_tools.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// A quality of -1 leaves the choice to the format's own default. The buffer writes straight into
// bytes, so nothing needs copying afterwards.
QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QImage noisyPhoto(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on each run. Noise in the blue channel keeps the
    // picture from compressing as well as a plain gradient would.
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, random.bounded(40)));
    return image;
}

}  // namespace

TEST(ImageTools, LargePhotoIsShrunkToTheLongestSide) {
    const QByteArray photo = encoded(noisyPhoto({3000, 2000}), "PNG");
    const ImagenLista result = ImageTools::optimizar(photo, ".png").result();
    QImage back;
    ASSERT_TRUE(back.loadFromData(result.bytes));
    // With no size given the longest side becomes 900: 3000 × 2000 is scaled by 0.3 to 900 × 600.
    // The tall picture below is limited by its height, 400 × 900 / 1600 = 225.
    EXPECT_EQ(back.size(), QSize(900, 600));
    EXPECT_TRUE(result.extension == ".jpg" || result.extension == ".png");

    const QByteArray tall = encoded(noisyPhoto({400, 1600}), "JPEG");
    QImage tallBack;
    ASSERT_TRUE(tallBack.loadFromData(ImageTools::optimizar(tall, ".jpeg").result().bytes));
    EXPECT_EQ(tallBack.size(), QSize(225, 900));
}

TEST(ImageTools, SmallPictureAlreadyCompactComesBackUnchanged) {
    // Both sides are under 900 and quality 40 leaves little to save, so the original bytes win.
    // The extension also stays ".jpeg" and is not rewritten to ".jpg".
    const QByteArray jpeg = encoded(noisyPhoto({800, 600}), "JPEG", 40);
    const ImagenLista result = ImageTools::optimizar(jpeg, ".jpeg").result();
    EXPECT_EQ(result.bytes, jpeg);
    EXPECT_EQ(result.extension, ".jpeg");
}

TEST(ImageTools, TransparentLogoStaysPng) {
    QImage logo(1600, 800, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    for (int x = 100; x < 1500; ++x)
        logo.setPixel(x, 400, qRgba(0, 0, 0, 255));
    // The third argument replaces the default longest side, so 1600 × 800 becomes 1200 × 600.
    const ImagenLista result = ImageTools::optimizar(encoded(logo, "PNG"), ".png", 1200).result();
    EXPECT_EQ(result.extension, ".png");
    QImage back;
    ASSERT_TRUE(back.loadFromData(result.bytes));
    EXPECT_EQ(back.size(), QSize(1200, 600));
    EXPECT_TRUE(back.hasAlphaChannel());
}

TEST(ImageTools, BytesThatAreNoPictureComeBackUnchanged) {
    const QByteArray notAPicture = "this is not an image";
    const ImagenLista result = ImageTools::optimizar(notAPicture, ".jpg").result();
    EXPECT_EQ(result.bytes, notAPicture);
    EXPECT_EQ(result.extension, ".jpg");
}
