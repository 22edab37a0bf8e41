/*
 * Makes database copies in two ways. The normal path has SQLite write a snapshot under a random
 * name in a work folder, validates it, and renames it to a free backup name. The raw path copies
 * the file's bytes and its log without SQLite or validation. Work files left by a process that
 * ended too early are cleared separately, by age.
 */
#include "backup/database_copier.h"

#include "backup/backup_names.h"
#include "backup/backup_validator.h"
#include "backup/stream_copy.h"
#include "core/user_error.h"
#include "db/sqlite_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

constexpr int kPublishAttempts = 100;

QString damagedMessage() {
    return QStringLiteral(
        "El respaldo salió dañado y se descartó. Revisá que haya espacio en el disco.");
}

}  // namespace

void DatabaseCopier::snapshot(const QString& database, const QString& target) {
    const std::unique_ptr<SqliteDb> db = SqliteDb::open(database);
    // SQLite writes the new file itself; binding the path as a parameter means quotes in it need
    // no escaping.
    db->execute(QStringLiteral("VACUUM INTO ?"), {target});
    db->close();
}

QString DatabaseCopier::copyInto(const QString& database, const QString& folder,
                                 const QString& kind, const QDateTime& moment) {
    const QDir workDir(QDir(folder).filePath(QLatin1String(kWorkFolder)));
    // Creates the work folder along with missing parents, `folder` included, and succeeds when it
    // already exists.
    if (!workDir.mkpath(QStringLiteral(".")))
        throw UserError(QStringLiteral("No se pudo crear la carpeta de respaldos \"%1\".")
                            .arg(QDir::toNativeSeparators(folder)));
    const QString work = workDir.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                          QStringLiteral(".db"));
    try {
        snapshot(database, work);
        if (!BackupValidator::isValidBackup(work))
            throw UserError(damagedMessage());
        return publish(work, folder, kind, moment);
    } catch (...) {
        // Reached when the snapshot, the validation or the publishing fails. Rethrowing keeps the
        // original type, so callers can still tell a DbError from a UserError.
        QFile::remove(work);
        throw;
    }
}

// A rename never replaces an existing file, so two copies made at the same
// minute (on two threads) both find a free name.
QString DatabaseCopier::publish(const QString& work, const QString& folder, const QString& kind,
                                const QDateTime& moment) {
    for (int attempt = 0; attempt < kPublishAttempts; ++attempt) {
        const QString target = BackupNames::freePath(folder, kind, moment);
        if (QFile::rename(work, target))
            return target;
        // If the target now exists, another copy took the name after freePath() chose it, so a new
        // name is worth asking for. If it does not, the rename failed for a cause that retrying
        // would not cure.
        if (!QFileInfo::exists(target))
            break;
    }
    throw UserError(QStringLiteral("No se pudo guardar el respaldo en \"%1\".")
                        .arg(QDir::toNativeSeparators(folder)));
}

QString DatabaseCopier::copyAsItIs(const QString& database, const QString& folder,
                                   const QString& kind, const QDateTime& moment) {
    const QString target = BackupNames::freePath(folder, kind, moment);
    // SQLite looks for a log at the database's own name plus "-wal", so the copied log takes the
    // new name to stay paired with its copy.
    const QString log = database + QStringLiteral("-wal");
    QString error;
    if (!StreamCopy::copyFile(database, target, &error) ||
        (QFileInfo::exists(log) &&
         !StreamCopy::copyFile(log, target + QStringLiteral("-wal"), &error))) {
        QFile::remove(target);
        throw UserError(QStringLiteral("No se pudo copiar la base a \"%1\": %2.")
                            .arg(QDir::toNativeSeparators(target), error));
    }
    return target;
}

void DatabaseCopier::removeStaleWork(const QString& folder, const QDateTime& now) {
    const QDir workDir(QDir(folder).filePath(QLatin1String(kWorkFolder)));
    for (const QFileInfo& info : workDir.entryInfoList(QDir::Files)) {
        // A file 3600 seconds old stays and one of 3601 goes. A modification time later than `now`
        // gives a negative age, so that file stays too.
        if (info.lastModified().secsTo(now) > kStaleSeconds)
            QFile::remove(info.filePath());
    }
}
