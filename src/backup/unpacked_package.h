#pragma once

#include "backup/migration_limits.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

// A migration package opened into a working folder of its own: its database
// and its pictures stay there until the user confirms the restore, and go
// with this object whatever happens.
class UnpackedPackage {
public:
    // Throws UserError, leaving nothing behind.
    static UnpackedPackage unpack(const QString& packagePath, MigrationLimits limits = {});

    UnpackedPackage(UnpackedPackage&&) noexcept;
    UnpackedPackage& operator=(UnpackedPackage&&) noexcept;
    ~UnpackedPackage();

    const QString& database() const { return database_; }
    QStringList pictures() const;
    // Copies the pictures into `imagesDir` and answers the names that were not
    // there before, so that a restore that fails can take them back.
    QStringList adoptPictures(const QString& imagesDir) const;

private:
    UnpackedPackage(std::unique_ptr<QTemporaryDir> pictures, QString database);
    QString picturesDir() const;

    std::unique_ptr<QTemporaryDir> pictures_;
    QString database_;
};
