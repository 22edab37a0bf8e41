#pragma once

#include <QStringList>

// The named filters a file dialog offers for the endings it accepts, in the
// shop's words: "Hojas de cálculo (*.csv *.xlsx)", "Imágenes (*.png *.jpg)".
class FileFilter {
public:
    // One filter per kind of file, in the order the endings come. Endings of
    // several kinds are first offered together, so that every file the
    // caller takes shows at once. No endings give no filter.
    static QStringList namedFor(const QStringList& extensions);

    // What the shop calls files with that ending.
    static QString kindOf(const QString& extension);
};
