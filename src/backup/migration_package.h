#pragma once

#include <QString>

class QuaZip;

// Unpacking stops at these sizes, whatever the archive claims, so a crafted
// package cannot fill the disk.
struct MigrationLimits {
    qint64 totalBytes = qint64{4} * 1024 * 1024 * 1024;
    qint64 pictureBytes = qint64{64} * 1024 * 1024;
};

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
    // their bare file names. Throws UserError.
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
    // Writes the current entry to `target`; returns the bytes written.
    static qint64 extractEntry(QuaZip& zip, const QString& target, qint64 limit);
};
