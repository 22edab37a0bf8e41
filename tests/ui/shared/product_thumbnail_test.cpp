/*
 * Checks that ProductThumbnail::of turns a stored picture name into a pixmap scaled to cover a
 * square, reuses it on a repeat call, and gives a null pixmap when there is nothing to decode.
 */
#include "ui/shared/art/product_thumbnail.h"
#include "core/app_paths.h"
#include "kit_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

class ProductThumbnailTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Pictures live beside the company's file.
        AppPaths::useCompanyDb(company_.filePath(QStringLiteral("empresa.db")));
        QImage photo(800, 600, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        ASSERT_TRUE(photo.save(picked_.filePath(QStringLiteral("cafe.png"))));
        stored_ = AppPaths::saveImage(picked_.filePath(QStringLiteral("cafe.png")));
        ASSERT_FALSE(stored_.isEmpty());
        // The name ends in .png but the bytes are plain text, so the file is found and opened and
        // only decoding it can fail.
        QFile broken(QDir(AppPaths::imagesDir()).filePath(QStringLiteral("roto.png")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("no es una imagen");
    }

    QTemporaryDir company_;
    QTemporaryDir picked_;
    QString stored_;
};

TEST_F(ProductThumbnailTest, DecodedOnceAtTheSizeAskedAndKept) {
    // The short side decides the scale: 800x600 at 96 is scaled by 96/600 = 0.16, giving 128x96,
    // and at 48 it gives 64x48.
    const QPixmap first = ProductThumbnail::of(stored_, 96);
    EXPECT_EQ(first.size(), QSize(128, 96)) << "covers the square, keeping its shape";
    EXPECT_EQ(ProductThumbnail::of(stored_, 96).cacheKey(), first.cacheKey())
        << "the second time comes from the cache";
    EXPECT_EQ(ProductThumbnail::of(stored_, 48).size(), QSize(64, 48));
}

TEST_F(ProductThumbnailTest, NoPictureGivesNothing) {
    for (const char* name : {"", "falta.png", "roto.png", "../cafe.png"})
        EXPECT_TRUE(ProductThumbnail::of(QString::fromLatin1(name), 96).isNull()) << name;
}
