#pragma once

#include <QString>

// The data folder (root of everything Tavrin stores on this PC) and the
// pictures folder of the open company.
class AppPaths {
public:
    // Fixes the data folder from the per-user application-support location
    // the first time; later calls do nothing.
    static void init();
    // Fixes the data folder explicitly (tests and tools).
    static void useDataDir(const QString& dir);

    static QString dataDir();
    static QString imagesDir();

    static void useCompanyDb(const QString& dbFilePath);
    // The picture cache of a remote company, under the data folder; throws
    // UserError for an id that is not a bare folder name.
    static void useRemoteCache(const QString& companyId);

    // Full path of a stored picture, or a null QString when there is none.
    static QString imageFile(const QString& storedName);
    // Shrinks and stores a picked picture in the open company's pictures
    // folder; returns the stored file name. It does the work on the calling
    // thread: pages call it from a worker. Throws UserError when the file
    // cannot be read or written, or no company is open.
    static QString saveImage(const QString& pickedFile);
    static void deleteImage(const QString& storedName);

    // Stored names come from other PCs too: only a bare file name is accepted.
    static bool isBareFileName(const QString& name);

private:
    static void useImagesDir(const QString& dir);
};
