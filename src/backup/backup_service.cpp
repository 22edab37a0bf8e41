/*
 * Makes, lists, restores and exports copies of the open company's database. A backup has three
 * steps: `plan` reads the company and its settings on the calling thread, `run` does the file work
 * from that plan, on a worker if asked, and `record` stores the outcome and announces the copy. A
 * restore stages a checked copy first; `finishRestore` then closes the database, swaps the file
 * and restarts. `running_` ties the two together, since a restore is refused while background
 * copies are counted there.
 */
#include "backup/backup_service.h"

#include "backup/backup_names.h"
#include "backup/backup_pruner.h"
#include "backup/backup_settings.h"
#include "backup/backup_validator.h"
#include "backup/database_copier.h"
#include "backup/migration_package.h"
#include "backup/restore_check.h"
#include "backup/stream_copy.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/user_error.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "db/company_schema.h"
#include "net/lan_server.h"
#include "platform/app_restarter.h"
#include "platform/file_manager.h"
#include "session/company_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

constexpr int kCheckIntervalMs = 60 * 1000;

const char* const kBackupOnPrincipal =
    "Este negocio se abre desde la PC principal: los respaldos se hacen en esa PC, donde está "
    "su base de datos.";
const char* const kRestoreOnPrincipal =
    "Este negocio se abre desde la PC principal: los respaldos se restauran en esa PC, donde "
    "está su base de datos.";
const char* const kMigrationOnPrincipal =
    "Este negocio se abre desde la PC principal: el paquete de mudanza se arma y se abre en esa "
    "PC, donde está su base de datos.";

QString nothingChanged(const QString& reason) {
    return reason + QStringLiteral(" No se cambió nada.");
}

}  // namespace

bool BackupService::backupsOnPrincipal() {
    try {
        return CompanyRegistry::current().isRemote();
    } catch (const UserError&) {
        return false;  // no company chosen: the holder uses the file in the data folder
    }
}

BackupService& BackupService::instance() {
    // Lives until the process ends, past the application object.
    static auto* service = new BackupService;
    return *service;
}

BackupService::BackupService() : restarter_(&AppRestarter::restart) {}

QString BackupService::madeOnPrincipalSentence() {
    return QString::fromUtf8(kBackupOnPrincipal);
}

// Calling it again keeps the one timer, restarts its interval and checks at once.
void BackupService::start() {
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setInterval(kCheckIntervalMs);
        connect(timer_, &QTimer::timeout, this, &BackupService::autoBackupIfDue);
    }
    timer_->start();
    autoBackupIfDue();
}

void BackupService::autoBackupIfDue() {
    if (busy_ || backupsOnPrincipal())
        return;
    try {
        if (!BackupSettings::isAutoBackupDue(Clock::now()))
            return;
        // Set before the work begins, so that later ticks return early while this backup runs.
        busy_ = true;
        // The continuation takes the future, not its value, so it also runs after a failed backup
        // and clears the flag either way.
        createInBackground(true).then(this, [this](const QFuture<BackupFile>&) { busy_ = false; });
    } catch (const std::exception&) {
        // Reached when something throws before a continuation exists to clear the flag, such as
        // `plan` refusing.
        busy_ = false;
    }
}

// The gate for work that needs the database file on this PC; each caller passes the refusal that
// suits its action.
QString BackupService::localDatabase(const QString& refusal) const {
    if (backupsOnPrincipal())
        throw UserError(refusal);
    return LocalDb::instance().filePath();
}

QString BackupService::folderBeside(const QString& database) {
    return QFileInfo(database).absoluteDir().filePath(QStringLiteral("backups"));
}

// Creates the folder when it is missing, so even listing the backups makes it.
QString BackupService::defaultDir() const {
    const QString folder = folderBeside(localDatabase(QString::fromUtf8(kBackupOnPrincipal)));
    QDir().mkpath(folder);
    return folder;
}

// Everything is read now and kept by value, so opening another company during the copy does not
// change what is copied or where.
BackupService::Plan BackupService::plan(bool automatic) const {
    Plan plan;
    plan.database = localDatabase(QString::fromUtf8(kBackupOnPrincipal));
    plan.folder = defaultDir();
    plan.automatic = automatic;
    plan.extraDir = BackupSettings::extraDir();
    plan.keep = BackupSettings::keepCount();
    return plan;
}

BackupService::Made BackupService::run(const Plan& plan) {
    // The work files' times come from the file system, so their age is taken
    // on the computer's clock.
    DatabaseCopier::removeStaleWork(plan.folder, QDateTime::currentDateTime());
    const QDateTime now = Clock::now();
    const QString kind = QLatin1String(plan.automatic ? BackupNames::kAuto : BackupNames::kManual);
    Made made;
    // The outside copy is taken from the finished file, under the same name. Pruning comes last:
    // if the copy throws, no older backup has been deleted.
    made.file = BackupFile::at(DatabaseCopier::copyInto(plan.database, plan.folder, kind, now));
    made.offsiteCopy = copyToExtra(made.file.file, plan.extraDir);
    if (plan.automatic)
        BackupPruner::prune(plan.folder, plan.keep);
    return made;
}

void BackupService::record(const Plan& plan, const Made& made) {
    // The settings belong to the company the copy was made of.
    if (LocalDb::instance().filePath() == plan.database) {
        const QDateTime now = Clock::now();
        // A backup without an outside copy passes a null time, in place of the time of an earlier
        // one.
        BackupSettings::setLastOffsite(made.offsiteCopy.isEmpty() ? QDateTime() : now);
        if (plan.automatic)
            BackupSettings::setLastAutoBackup(now);
    }
    Q_EMIT backupMade(made.file);
}

BackupFile BackupService::createNow(bool automatic) {
    const Plan current = plan(automatic);
    const Made made = run(current);
    record(current, made);
    return made.file;
}

QFuture<BackupFile> BackupService::createInBackground(bool automatic) {
    return makeInBackground(automatic).then([](const Made& made) { return made.file; });
}

QFuture<BackupService::Made> BackupService::makeInBackground(bool automatic) {
    const Plan current = plan(automatic);
    // Raised only after `plan` has succeeded, because a throw there would leave no continuation to
    // lower it.
    ++running_;
    return QtConcurrent::run(&BackupService::run, current)
        .then(this, [this, current](const QFuture<Made>& done) {
            // Lowered before `result()`, which rethrows an error from the worker; the other way
            // round, one failed backup would keep restores refused until the program ends.
            --running_;
            const Made made = done.result();
            record(current, made);
            return made;
        });
}

void BackupService::backupTo(const QString& target) {
    copyDatabaseTo(localDatabase(QString::fromUtf8(kBackupOnPrincipal)), target);
}

QFuture<void> BackupService::backupToInBackground(const QString& target) {
    // The database path is resolved on the calling thread, so the refusal for a principal PC is
    // thrown here and not carried by the future.
    return QtConcurrent::run(&BackupService::copyDatabaseTo,
                             localDatabase(QString::fromUtf8(kBackupOnPrincipal)), target);
}

void BackupService::copyDatabaseTo(const QString& database, const QString& target) {
    // The snapshot is written beside the target and moved over it once complete, so a snapshot
    // that fails leaves an earlier file at `target` as it was.
    const QString work = target + QStringLiteral(".partial");
    QFile::remove(work);
    try {
        DatabaseCopier::snapshot(database, work);
    } catch (...) {
        QFile::remove(work);
        throw;
    }
    if (!StreamCopy::moveOver(work, target)) {
        QFile::remove(work);
        throw UserError(QStringLiteral("No se pudo guardar la copia en \"%1\".")
                            .arg(QDir::toNativeSeparators(target)));
    }
}

QList<BackupFile> BackupService::list() const {
    // Gives an empty list, where `defaultDir` would throw the refusal.
    if (backupsOnPrincipal())
        return {};
    QList<BackupFile> backups;
    const QStringList filters{QStringLiteral("*.db")};
    for (const QFileInfo& info : QDir(defaultDir()).entryInfoList(filters, QDir::Files))
        backups.append(BackupFile::at(info.filePath()));
    std::stable_sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) {
        return a.modified > b.modified;
    });
    return backups;
}

void BackupService::deleteBackup(const BackupFile& backup) {
    QFile::remove(backup.file);
}

void BackupService::revealInExplorer(const BackupFile& backup) {
    FileManager::reveal(backup.file);
}

bool BackupService::isValidBackup(const QString& path) {
    return BackupValidator::isValidBackup(path);
}

std::optional<QString> BackupService::refusalBeforeAsking(const QString& path) {
    // Only a higher version is refused: with `kVersion` at 12, a file of 13 is turned away, while
    // 12 and 11 pass.
    if (BackupValidator::schemaVersionOf(path) > CompanySchema::kVersion)
        return RestoreCheck::newerVersionSentence();
    return std::nullopt;
}

QString BackupService::copyToExtra(const BackupFile& backup) const {
    try {
        // Reading the setting may throw as well; the caller then gets the same empty text as for a
        // folder that cannot be reached.
        return copyToExtra(backup.file, BackupSettings::extraDir());
    } catch (const std::exception&) {
        return {};
    }
}

// An outside folder that is missing (a USB stick not plugged in) never fails
// the backup; it only leaves the second copy unmade.
QString BackupService::copyToExtra(const QString& file, const QString& extraDir) {
    const QString folder = extraDir.trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    const QString target = QDir(folder).filePath(QFileInfo(file).fileName());
    return StreamCopy::copyFile(file, target) ? target : QString();
}

void BackupService::restore(const QString& backupPath) {
    // Staged in full before `finishRestore` closes anything, so an error here leaves the program
    // working on its database.
    StagedRestore staged(restorePlan(), backupPath);
    finishRestore(staged);
}

StagedRestore::Plan BackupService::restorePlan() const {
    const QString database = localDatabase(QString::fromUtf8(kRestoreOnPrincipal));
    refuseWhileBackingUp();
    return {database, defaultDir(), Clock::now()};
}

void BackupService::refuseWhileBackingUp() const {
    if (running_ > 0)
        throw UserError(
            QStringLiteral("Hay un respaldo en curso. Esperá a que termine y volvé a intentar."));
}

void BackupService::finishRestore(StagedRestore& staged) {
    // Asked again although `restorePlan` did: a scheduled backup may have started while a worker
    // was staging the copy.
    refuseWhileBackingUp();
    // Every connection to the old file goes first: the LAN server's would
    // keep working on it, and registers must not write during the swap.
    LanServer::instance().stop();
    LocalDb::instance().close();
    // The server was stopped above, so sharing is resumed before the error is handed back to be
    // thrown.
    const auto giveUp = [](const QString& reason) {
        resumeSharing();
        return UserError(nothingChanged(reason));
    };
    // A write-ahead log left beside the new file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        // For "x.db" these are "x.db-wal" and "x.db-shm". They go before `commit`, so one that
        // cannot be removed stops the restore with the old database still in place.
        const QString log = staged.database() + QLatin1String(suffix);
        if (QFileInfo::exists(log) && !QFile::remove(log))
            throw giveUp(
                QStringLiteral("No se pudo quitar \"%1\"; cerrá los programas que usen la base.")
                    .arg(QDir::toNativeSeparators(log)));
    }
    // An empty reason means the copy is in place; only then is the restarter called.
    if (const QString reason = staged.commit(); !reason.isEmpty())
        throw giveUp(reason);
    restarter_();
}

void BackupService::resumeSharing() {
    try {
        CompanySession::syncServer();
    } catch (const std::exception&) {
        // The server stays off until the next start; the data is untouched.
    }
}

void BackupService::exportMigration(const QString& target) {
    MigrationPackage::write(localDatabase(QString::fromUtf8(kMigrationOnPrincipal)),
                            AppPaths::imagesDir(), target);
}

QFuture<void> BackupService::exportMigrationInBackground(const QString& target) {
    // Both paths are read before the worker starts, so the package is made of the company open at
    // the time of the call.
    return QtConcurrent::run(&MigrationPackage::write,
                             localDatabase(QString::fromUtf8(kMigrationOnPrincipal)),
                             AppPaths::imagesDir(), target);
}

bool BackupService::isMigrationPackage(const QString& path) {
    return MigrationPackage::isPackage(path);
}

bool BackupService::isMigrationArchive(const QString& path) {
    return MigrationPackage::isArchive(path);
}

QString BackupService::unpackMigration(const QString& path) {
    // Called only for its refusal; the path it returns is not needed.
    localDatabase(QString::fromUtf8(kMigrationOnPrincipal));
    return MigrationPackage::unpack(path, AppPaths::imagesDir());
}

QFuture<std::shared_ptr<UnpackedPackage>> BackupService::unpackMigrationAside(const QString& path) {
    localDatabase(QString::fromUtf8(kMigrationOnPrincipal));
    // The lambda keeps its own copy of `path`, since the caller's text may be gone when the worker
    // runs. The shared pointer lets copies of the result refer to one unpacked package.
    return QtConcurrent::run(
        [path] { return std::make_shared<UnpackedPackage>(UnpackedPackage::unpack(path)); });
}
