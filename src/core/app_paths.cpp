/*
 * Keeps the data folder and the open company's pictures folder in process-wide variables, and
 * stores, finds and deletes pictures in the latter. `init` or `useDataDir` comes first, then
 * `useCompanyDb` or `useRemoteCache` picks the pictures folder. Until then `imageFile` finds
 * nothing and `saveImage` throws. The variables have no lock of their own.
 */
#include "core/app_paths.h"

#include "core/file_failure.h"
#include "core/image_tools.h"
#include "core/user_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>

namespace {
QString gDataDir;
QString gImagesDir;
bool gInitialised = false;
}  // namespace

void AppPaths::init() {
    // A folder already fixed by `useDataDir` also counts, so a later `init` does not override it.
    if (gInitialised)
        return;
    useDataDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

void AppPaths::useDataDir(const QString& dir) {
    gDataDir = QDir::cleanPath(dir);
    // The old pictures folder belonged to the previous data folder, so a company must be chosen
    // again.
    gImagesDir.clear();
    QDir().mkpath(gDataDir);
    gInitialised = true;
}

QString AppPaths::dataDir() { return gDataDir; }

QString AppPaths::imagesDir() { return gImagesDir; }

void AppPaths::useImagesDir(const QString& dir) {
    gImagesDir = QDir::cleanPath(dir);
    QDir().mkpath(gImagesDir);
}

void AppPaths::useCompanyDb(const QString& dbFilePath) {
    // The pictures live beside the database: `/x/shop.db` gives `/x/product_images`.
    useImagesDir(QFileInfo(dbFilePath).absoluteDir().filePath(QStringLiteral("product_images")));
}

void AppPaths::useRemoteCache(const QString& companyId) {
    // The id becomes one level of the path, so a separator or `..` in it would lead out of
    // `cajas`.
    if (!isBareFileName(companyId))
        throw UserError(
            QStringLiteral("El identificador de empresa \"%1\" no es válido.").arg(companyId));
    useImagesDir(QDir(gDataDir).filePath(QStringLiteral("cajas/%1/product_images").arg(companyId)));
}

bool AppPaths::isBareFileName(const QString& name) {
    // The dot names contain no separator, yet they stand for folders, so they are refused by name.
    // Backslashes are refused on every platform, and a NUL because system calls would end the path
    // there.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

QString AppPaths::imageFile(const QString& storedName) {
    if (gImagesDir.isEmpty() || !isBareFileName(storedName))
        return {};
    const QString path = QDir(gImagesDir).filePath(storedName);
    return QFileInfo(path).isFile() ? path : QString();
}

QString AppPaths::saveImage(const QString& pickedFile) {
    // Taken once, so the check, the write and the error text all speak of the same folder.
    const QString folder = imagesDir();
    if (folder.isEmpty())
        throw UserError(QStringLiteral("No hay una empresa abierta donde guardar la imagen."));
    QFile in(pickedFile);
    if (!in.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("No se pudo leer la imagen \"%1\": %2")
                            .arg(QFileInfo(pickedFile).fileName(), FileFailure::reasonOf(in)));
    const QString suffix = QFileInfo(pickedFile).suffix().toLower();
    const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    const ImagenLista ready = ImageTools::optimizarAqui(in.readAll(), extension);

    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // The name comes from the clock in microseconds, not from the picked file, and the extension
    // is the one the image step answers, which may differ from the original.
    const QString name = QStringLiteral("p_%1%2").arg(micros).arg(ready.extension);
    QDir().mkpath(folder);
    QFile out(QDir(folder).filePath(name));
    // The flush is part of the test because `write` may only fill QFile's buffer, and a full disk
    // can show up only when it is emptied.
    if (!out.open(QIODevice::WriteOnly) || out.write(ready.bytes) != ready.bytes.size() ||
        !out.flush())
        throw UserError(QStringLiteral("No se pudo guardar la imagen en %1: %2")
                            .arg(folder, FileFailure::reasonOf(out)));
    return name;
}

void AppPaths::deleteImage(const QString& storedName) {
    const QString path = imageFile(storedName);
    // A picture that is already gone, or a name that is not bare, is no error: there is nothing to
    // delete.
    if (path.isNull())
        return;
    QFile file(path);
    if (!file.remove())
        throw UserError(
            QStringLiteral("No se pudo borrar la imagen %1: %2").arg(storedName, FileFailure::reasonOf(file)));
}
