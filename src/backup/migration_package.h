#pragma once

#include "backup/migration_limits.h"

#include <QString>
#include <QStringList>

class QuaZip;

// The ZIP package that moves a business to another PC: the whole database as
// "datos.db" and the product pictures under "product_images/".
class MigrationPackage {
public:
    static constexpr const char* kDatabaseEntry = "datos.db";
    static constexpr const char* kImagesPrefix = "product_images/";

    // Packs a consistent copy of `database` and the plain files directly in
    // `imagesDir` (when set) into `target`, replacing it in one step.
    // Works only on files, so it may run on a worker thread. Throws UserError.
    static void write(const QString& database, const QString& imagesDir, const QString& target);
    // A ".tavrin" or ".zip" file that holds a "datos.db" entry; never throws.
    static bool isPackage(const QString& path);
    // A ".tavrin" or ".zip" file that opens as a ZIP, whatever it holds.
    static bool isArchive(const QString& path);
    // Unpacks the database into a working copy in the temporary folder and
    // returns its path; the pictures go into `imagesDir` (when set) under
    // their bare file names. A package over the limits (a picture or the
    // whole), or whose records share their data, is refused before anything
    // is written. Throws UserError, leaving nothing of it behind.
    static QString unpack(const QString& path, const QString& imagesDir,
                          MigrationLimits limits = {});

    // The bare name a picture entry is written under, or an empty text when
    // the entry has none that stays inside the pictures folder.
    static QString pictureFileName(const QString& entryName);

private:
    static QString workingCopyPath();
    static void addEntry(QuaZip& zip, const QString& name, const QString& file);
    static void writeZip(const QString& workingCopy, const QString& imagesDir,
                         const QString& zipPath);
    // Writes the current entry to `target`, adding the bytes inflated to
    // `inflated` even when it fails.
    static void extractEntry(QuaZip& zip, const QString& target, qint64 limit, qint64& inflated);
    static void removeAll(const QString& workingCopy, const QStringList& pictures);
};
