#pragma once

#include <QString>

// The sample businesses' product pictures: drawn tiles shipped inside the
// program, copied into the company's pictures folder as "<sample>_<tile>.png".
class DemoExtrasTiles {
public:
    // Where the tiles are read from: the program's own by default, a folder
    // of a test's. Set before a load starts.
    static void useAssetRoot(const QString& root);
    static QString defaultAssetRoot() { return QStringLiteral(":/demo_tiles"); }

    // Deletes the pictures any sample left in `folder`; files under other
    // names stay. The first failure ends it quietly.
    static void removeSamplePictures(const QString& folder);
    // The stored file name of the copied picture; "" when the tile is missing
    // or could not be written.
    static QString copy(const QString& sampleKey, const QString& tile, const QString& folder);
};
