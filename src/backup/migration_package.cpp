/*
 * Builds and opens the ZIP package used to move a business. Writing takes a validated snapshot,
 * zips it with the pictures into a ".partial" file and moves that over the target. Unpacking
 * surveys the records first, then walks them again, inflating the database into a temporary
 * working copy and the pictures into their folder under one shared byte budget. On success the
 * working copy is left in place for the caller.
 */
#include "backup/migration_package.h"

#include "backup/backup_validator.h"
#include "backup/database_copier.h"
#include "backup/package_survey.h"
#include "backup/stream_copy.h"
#include "core/app_paths.h"
#include "core/user_error.h"
#include "db/db_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

namespace {

QString packFailed() {
    return QStringLiteral("No se pudo armar el paquete.");
}

// Carries a size overrun from extractEntry() to unpack(). It is not a UserError, so the handler
// that skips one unreadable picture does not swallow it: an oversized entry stops the whole
// unpacking.
class EntryTooLarge : public std::exception {};

void replaceFile(const QString& from, const QString& to) {
    if (!StreamCopy::moveOver(from, to))
        throw UserError(QStringLiteral("No se pudo guardar el paquete en \"%1\".")
                            .arg(QDir::toNativeSeparators(to)));
}

}  // namespace

QString MigrationPackage::workingCopyPath() {
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("tavrin-mudanza-%1.db").arg(QDateTime::currentMSecsSinceEpoch()));
}

void MigrationPackage::write(const QString& database, const QString& imagesDir,
                             const QString& target) {
    const QString workingCopy = workingCopyPath();
    // Zipping beside the target leaves an existing package untouched until the new one is
    // complete.
    const QString zipPath = target + QStringLiteral(".partial");
    try {
        DatabaseCopier::snapshot(database, workingCopy);
        if (!BackupValidator::isValidBackup(workingCopy))
            throw UserError(QStringLiteral("La copia de la base salió dañada."));
        writeZip(workingCopy, imagesDir, zipPath);
        replaceFile(zipPath, target);
    } catch (const DbError& error) {
        // A database error is turned into a UserError, the one type callers are promised; the
        // handler below passes other exceptions on unchanged. Either file may not exist yet, in
        // which case removing it does nothing.
        QFile::remove(workingCopy);
        QFile::remove(zipPath);
        throw UserError(QStringLiteral("No se pudo copiar la base: %1").arg(error.message()));
    } catch (...) {
        QFile::remove(workingCopy);
        QFile::remove(zipPath);
        throw;
    }
    QFile::remove(workingCopy);
}

void MigrationPackage::writeZip(const QString& workingCopy, const QString& imagesDir,
                                const QString& zipPath) {
    QuaZip zip(zipPath);
    // UTF-8 keeps accented picture names readable on another PC, and Zip64 allows entries and
    // archives beyond the classic 4 GiB limit.
    zip.setUtf8Enabled(true);
    zip.setZip64Enabled(true);
    if (!zip.open(QuaZip::mdCreate))
        throw UserError(packFailed());
    addEntry(zip, QLatin1String(kDatabaseEntry), workingCopy);
    if (!imagesDir.isEmpty()) {
        for (const QFileInfo& picture : QDir(imagesDir).entryInfoList(QDir::Files, QDir::Unsorted))
            addEntry(zip, QLatin1String(kImagesPrefix) + picture.fileName(), picture.filePath());
    }
    // Closing writes the archive's central directory, so a full disk may show up only here; the
    // error is therefore read afterwards.
    zip.close();
    if (zip.getZipError() != ZIP_OK)
        throw UserError(packFailed());
}

void MigrationPackage::addEntry(QuaZip& zip, const QString& name, const QString& file) {
    QFile in(file);
    QuaZipFile out(&zip);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, file)))
        throw UserError(packFailed());
    const StreamCopy::Result copied = StreamCopy::copy(in, out);
    // Closing the entry flushes the last compressed data, so its error has to be read after this
    // and not right after the copy.
    out.close();
    if (copied != StreamCopy::Result::ok || out.getZipError() != ZIP_OK)
        throw UserError(packFailed());
}

bool MigrationPackage::isArchive(const QString& path) {
    // The suffix is compared in lower case, so "X.ZIP" is accepted, while a ZIP-based file with
    // another suffix is turned down without being opened.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("tavrin") && suffix != QLatin1String("zip"))
        return false;
    QuaZip zip(path);
    return zip.open(QuaZip::mdUnzip);
}

bool MigrationPackage::isPackage(const QString& path) {
    if (!isArchive(path))
        return false;
    // The entry name must match in full: a database inside a subfolder of the archive does not
    // count.
    QuaZip zip(path);
    return zip.open(QuaZip::mdUnzip) &&
           zip.getFileNameList().contains(QLatin1String(kDatabaseEntry));
}

QString MigrationPackage::pictureFileName(const QString& entryName) {
    // Both slash styles separate folders here, whichever system made the archive.
    // "product_images/a/b.png" gives "b.png", and the folder entry "product_images/" ends in an
    // empty part, so it gives an empty text.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QString name = entryName.split(separators).constLast();
    // "C:name" would leave the folder on Windows; "name:stream" too.
    if (!AppPaths::isBareFileName(name) || name.contains(QLatin1Char(':')))
        return {};
    return name;
}

// Works on the entry `zip` is currently positioned at, so the caller must have moved there first.
void MigrationPackage::extractEntry(QuaZip& zip, const QString& target, qint64 limit,
                                    qint64& inflated) {
    QuaZipFile in(&zip);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // before that leaves whatever was at `target` as it was.
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        throw UserError(
            QStringLiteral("No se pudo sacar \"%1\" del paquete.").arg(zip.getCurrentFileName()));
    qint64 bytes = 0;
    const StreamCopy::Result copied = StreamCopy::copy(in, out, limit, &bytes);
    inflated += bytes;
    // The checksum of a fully read entry is compared when it closes, which is why the ZIP error is
    // looked at only after this.
    in.close();
    if (copied == StreamCopy::Result::tooLarge) {
        out.cancelWriting();
        throw EntryTooLarge();
    }
    // The commit comes last in the condition, so data that failed the copy or the checksum never
    // reaches the target.
    if (copied != StreamCopy::Result::ok || in.getZipError() != UNZ_OK || !out.commit())
        throw UserError(QStringLiteral("No se pudo sacar \"%1\" del paquete: está dañado o no "
                                       "hay espacio en el disco.")
                            .arg(zip.getCurrentFileName()));
}

QString MigrationPackage::unpack(const QString& path, const QString& imagesDir,
                                 MigrationLimits limits) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        throw UserError(QStringLiteral("No es un archivo ZIP que se pueda leer."));
    // The survey and the extraction loop share these two tests, so the entries whose sizes are
    // measured are the same ones written out. Without a pictures folder, no entry counts as a
    // picture.
    const auto isPicture = [&imagesDir](const QString& name) {
        return !imagesDir.isEmpty() && name.startsWith(QLatin1String(kImagesPrefix)) &&
               !pictureFileName(name).isEmpty();
    };
    const auto unpacked = [&isPicture](const QString& name) {
        return name == QLatin1String(kDatabaseEntry) || isPicture(name);
    };
    // Runs before anything is written, so a refusal here needs no cleanup.
    PackageSurvey::check(zip, limits, unpacked, isPicture);

    const QString workingCopy = workingCopyPath();
    QStringList written;
    // Every inflated byte counts, a picture that fails half-way included.
    qint64 total = 0;
    bool databaseFound = false;
    try {
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            const QString name = zip.getCurrentFileName();
            if (name == QLatin1String(kDatabaseEntry)) {
                // The limit is what remains of the whole budget: after 1 GiB inflated out of 4
                // GiB, this entry may produce at most 3 GiB.
                extractEntry(zip, workingCopy, limits.totalBytes - total, total);
                databaseFound = true;
            } else if (isPicture(name)) {
                QDir().mkpath(imagesDir);
                const QString target = QDir(imagesDir).filePath(pictureFileName(name));
                try {
                    // The smaller bound wins: a picture gets 64 MiB by default, but only 10 MiB
                    // when that is all the total has left.
                    extractEntry(zip, target, qMin(limits.pictureBytes, limits.totalBytes - total),
                                 total);
                    // Recorded only once committed, so a later cleanup removes just pictures this
                    // run wrote.
                    written.append(target);
                } catch (const UserError&) {
                    // One unreadable picture does not stop the move.
                }
            }
        }
        // The loop ends the same way at the last entry and on a read error; only the ZIP error
        // tells them apart.
        if (zip.getZipError() != UNZ_OK)
            throw UserError(QStringLiteral("El paquete está dañado."));
    } catch (const EntryTooLarge&) {
        removeAll(workingCopy, written);
        throw UserError(PackageSurvey::tooLargeSentence());
    } catch (...) {
        removeAll(workingCopy, written);
        throw;
    }
    if (!databaseFound)
        throw UserError(QStringLiteral("Ese paquete no trae la base de datos adentro."));
    return workingCopy;
}

void MigrationPackage::removeAll(const QString& workingCopy, const QStringList& pictures) {
    QFile::remove(workingCopy);
    for (const QString& picture : pictures)
        QFile::remove(picture);
}
