/*
 * Checks where AppPaths keeps a company's pictures and which names it accepts for them. A test
 * makes a temporary data folder and then usually picks a company, by database path or by remote
 * id. That choice is shared static state which the image calls read, so it has to come before
 * them.
 */
#include "core/app_paths.h"

#include "support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Returns the path it was given so the call can be used as a value. QImage picks the file format
// from the extension.
QString makePicture(const QString& path, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    image.save(path);
    return path;
}

}  // namespace

TEST(AppPaths, ImageFileNeedsAFolderAndAnExistingBareName) {
    TempDataDir data;
    EXPECT_TRUE(AppPaths::imageFile("p_1.jpg").isNull()) << "no company open yet";

    AppPaths::useCompanyDb(data.filePath("tavrin_rovizev.db"));
    EXPECT_EQ(AppPaths::imagesDir(), data.filePath("product_images"));
    // The folder must already exist at this point, because opening a file for writing in the next
    // line does not create its parent folders.
    EXPECT_TRUE(QDir(AppPaths::imagesDir()).exists());
    QFile(data.filePath("product_images/p_1.jpg")).open(QIODevice::WriteOnly);
    QFile(data.filePath("secret.txt")).open(QIODevice::WriteOnly);

    EXPECT_EQ(AppPaths::imageFile("p_1.jpg"), data.filePath("product_images/p_1.jpg"));
    // secret.txt really exists one level up, so it is refused for its path and not for being
    // absent; p_2.jpg is a proper bare name that has no file. The backslash form must be refused
    // on every platform.
    const char* refused[] = {"", ".", "..", "p_2.jpg", "../secret.txt", "sub/p_1.jpg",
                             "..\\secret.txt", "/etc/passwd"};
    for (const char* name : refused)
        EXPECT_TRUE(AppPaths::imageFile(name).isNull()) << name;
}

TEST(AppPaths, DeleteImageRefusesNamesOutsideTheFolder) {
    TempDataDir data;
    AppPaths::useCompanyDb(data.filePath("tavrin_rovizev.db"));
    QFile(data.filePath("keep.txt")).open(QIODevice::WriteOnly);
    // The target exists just above the pictures folder, so following the ".." would really delete
    // it.
    AppPaths::deleteImage("../keep.txt");
    EXPECT_TRUE(QFile::exists(data.filePath("keep.txt")));

    QFile(data.filePath("product_images/p_9.png")).open(QIODevice::WriteOnly);
    AppPaths::deleteImage("p_9.png");
    EXPECT_FALSE(QFile::exists(data.filePath("product_images/p_9.png")));
    AppPaths::deleteImage("p_9.png");  // already gone: nothing happens
}

TEST(AppPaths, RemoteCompanyUsesItsCacheUnderCajas) {
    TempDataDir data;
    AppPaths::useCompanyDb(data.filePath("empresas/abc/tavrin_rovizev.db"));
    EXPECT_EQ(AppPaths::imagesDir(), data.filePath("empresas/abc/product_images"));
    AppPaths::useRemoteCache("xyz");
    EXPECT_EQ(AppPaths::imagesDir(), data.filePath("cajas/xyz/product_images"));
    EXPECT_TRUE(QDir(AppPaths::imagesDir()).exists());
}

TEST(AppPaths, SavedPicturesGetDistinctShrunkFiles) {
    TempDataDir data;
    AppPaths::useCompanyDb(data.filePath("tavrin_rovizev.db"));
    const QString photo = makePicture(data.filePath("photo.png"), {3000, 2000});
    // The same photo is saved twice to show that a name is not derived from the source alone, so
    // one product's picture cannot replace another's.
    const QString first = AppPaths::saveImage(photo);
    const QString second = AppPaths::saveImage(photo);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith("p_"));
    const QImage stored(AppPaths::imageFile(first));
    // 3000 by 2000 is scaled by 0.3, which brings the longer side to 900 and keeps the 3:2 shape.
    EXPECT_EQ(stored.size(), QSize(900, 600));
}

TEST(AppPaths, SaveImageOfAMissingFileRaisesAUserMessage) {
    TempDataDir data;
    AppPaths::useCompanyDb(data.filePath("tavrin_rovizev.db"));
    EXPECT_ANY_THROW(AppPaths::saveImage(data.filePath("nope.jpg")));
}

TEST(AppPaths, ARemoteCacheTakesOnlyABareCompanyId) {
    TempDataDir data;
    // A valid id is set first, so the loop can show that a refused one leaves the previous folder
    // in force.
    AppPaths::useRemoteCache("xyz");
    for (const QString id : {"../../fuera", "/tmp/fuera", "a/b", "..", ""}) {
        EXPECT_ANY_THROW(AppPaths::useRemoteCache(id)) << id.toStdString();
        EXPECT_EQ(AppPaths::imagesDir(), data.filePath("cajas/xyz/product_images"))
            << id.toStdString();
    }
    EXPECT_FALSE(QDir(data.filePath("fuera")).exists());
}

TEST(AppPaths, SavingAPictureWithoutACompanyWritesNothing) {
    TempDataDir data;  // a fresh data folder: no company open, no pictures folder
    const QString photo = makePicture(data.filePath("photo.png"), {40, 30});
    // Without a pictures folder, a bare file name would resolve against the working directory, so
    // that is where a stray picture would turn up.
    const QStringList before = QDir::current().entryList(QDir::Files);
    EXPECT_ANY_THROW(AppPaths::saveImage(photo));
    EXPECT_EQ(QDir::current().entryList(QDir::Files), before);
}
