/*
 * Owns what a migration package unpacks to: a temporary folder of pictures, removed by
 * QTemporaryDir, and a database file, removed by the destructor. `unpack` is the way to obtain
 * one, and `adoptPictures` copies the pictures out while the object still lives.
 */
#include "backup/unpacked_package.h"

#include "backup/migration_package.h"
#include "core/user_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

UnpackedPackage::UnpackedPackage(std::unique_ptr<QTemporaryDir> pictures, QString database)
    : pictures_(std::move(pictures)), database_(std::move(database)) {}

UnpackedPackage::UnpackedPackage(UnpackedPackage&&) noexcept = default;
UnpackedPackage& UnpackedPackage::operator=(UnpackedPackage&&) noexcept = default;

UnpackedPackage::~UnpackedPackage() {
    // Move construction leaves the source's path empty, so the file is deleted by its new owner
    // and not by the emptied object.
    if (!database_.isEmpty())
        QFile::remove(database_);
}

UnpackedPackage UnpackedPackage::unpack(const QString& packagePath, MigrationLimits limits) {
    auto pictures = std::make_unique<QTemporaryDir>();
    if (!pictures->isValid())
        throw UserError(
            QStringLiteral("No hay dónde abrir el paquete: la carpeta temporal no se "
                           "puede usar."));
    // If this throws, no UnpackedPackage exists yet and `pictures` removes the folder on the way
    // out.
    const QString database = MigrationPackage::unpack(packagePath, pictures->path(), limits);
    return UnpackedPackage(std::move(pictures), database);
}

QString UnpackedPackage::picturesDir() const {
    return pictures_ ? pictures_->path() : QString();
}

QStringList UnpackedPackage::pictures() const {
    return QDir(picturesDir()).entryList(QDir::Files, QDir::Name);
}

QStringList UnpackedPackage::adoptPictures(const QString& imagesDir) const {
    QStringList added;
    if (imagesDir.isEmpty())
        return added;
    QDir().mkpath(imagesDir);
    const QDir from(picturesDir());
    const QDir to(imagesDir);
    for (const QString& name : pictures()) {
        // Noted before the removal, which is needed because QFile::copy does not overwrite. With
        // `a.png` already there and `a.png` and `b.png` in the package, only `b.png` is answered.
        const bool existed = to.exists(name);
        if (existed)
            QFile::remove(to.filePath(name));
        if (QFile::copy(from.filePath(name), to.filePath(name)) && !existed)
            added << name;
    }
    return added;
}
