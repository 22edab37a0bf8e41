#pragma once

#include "backup/backup_file.h"
#include "backup/backup_names.h"
#include "backup/backup_settings.h"
#include "backup/staged_restore.h"
#include "backup/unpacked_package.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include <functional>
#include <memory>

class QTimer;

// Backups of the open company: full, consistent copies of its database in the
// folder "backups" beside the file, made on a schedule, on request and before
// a restore; the second copy in an outside folder; pruning; validation;
// restore; and the migration package that moves a business to another PC.
//
// Copies are made on a connection of their own, so `createInBackground` can
// make them on a worker thread while the program goes on. A company opened
// from a principal PC has no file here: its backups are made there.
class BackupService : public QObject {
    Q_OBJECT
public:
    static BackupService& instance();

    // A backup just made and where its outside copy went (empty when none was made).
    struct Made {
        BackupFile file;
        QString offsiteCopy;
    };
    // What the data screens say of a company opened from a principal PC.
    static QString madeOnPrincipalSentence();

    // Checks at once and then every 60 seconds whether an automatic backup is
    // due, on whatever company is open at that moment.
    void start();
    // Starts an automatic backup on a worker when one is due and none is
    // running. Errors are swallowed: the next check tries again.
    void autoBackupIfDue();
    bool isAutoBackupRunning() const { return busy_; }

    // The open company's backup settings.
    int everyMinutes() const { return BackupSettings::everyMinutes(); }
    void setEveryMinutes(int minutes) { BackupSettings::setEveryMinutes(minutes); }
    int keepCount() const { return BackupSettings::keepCount(); }
    void setKeepCount(int count) { BackupSettings::setKeepCount(count); }
    QString extraDir() const { return BackupSettings::extraDir(); }
    void setExtraDir(const QString& dir) { BackupSettings::setExtraDir(dir); }
    bool hasOffsite() const { return BackupSettings::hasOffsite(); }
    QDateTime lastOffsite() const { return BackupSettings::lastOffsite(); }
    QDateTime lastAutoBackup() const { return BackupSettings::lastAutoBackup(); }
    // A company opened from a principal PC: its backups are made there.
    static bool backupsOnPrincipal();
    static QString suggestedName() { return BackupNames::suggestedName(); }
    static QString suggestedMigrationName() { return BackupNames::suggestedMigrationName(); }

    // Makes a validated backup and returns it. Throws UserError or DbError.
    BackupFile createNow(bool automatic = false);
    // The same on a worker thread; the result (or the error) arrives through
    // the future, after the settings were recorded on this thread.
    QFuture<BackupFile> createInBackground(bool automatic = false);
    // The same, telling also where the outside copy of this very backup went.
    QFuture<Made> makeInBackground(bool automatic = false);

    // A copy saved where the user chose, over any file there. Throws.
    void backupTo(const QString& target);
    // The same on a worker thread; the error, if any, arrives through the future.
    QFuture<void> backupToInBackground(const QString& target);
    QString defaultDir() const;
    // Newest first; only the ".db" files directly in the folder.
    QList<BackupFile> list() const;
    void deleteBackup(const BackupFile& backup);
    void revealInExplorer(const BackupFile& backup);
    static bool isValidBackup(const QString& path);
    // Why the file cannot be restored before anyone is asked to replace the
    // data: a newer version of the program made it. Restoring checks it again.
    static std::optional<QString> refusalBeforeAsking(const QString& path);
    // Copies a backup into the outside folder; the copy's path, or an empty
    // text when there is no outside folder or it cannot be reached.
    QString copyToExtra(const BackupFile& backup) const;

    // Replaces the database with a validated backup and restarts the program.
    // The backup is first proven ours on a copy (`RestoreCheck`), and that
    // checked copy is what replaces the database. A safety copy of the current
    // data is made next; when either fails, nothing is touched. Throws UserError.
    // `restore` does it all on this thread; a page runs its long part off the
    // UI thread in three parts: `restorePlan` (UI thread) refuses a company
    // opened from a principal PC and a backup under way, a `StagedRestore`
    // made from that plan on a worker checks, keeps and copies, and
    // `finishRestore` (UI thread) puts the copy in place and restarts.
    void restore(const QString& backupPath);
    StagedRestore::Plan restorePlan() const;
    void finishRestore(StagedRestore& staged);
    // What `restore` calls at its end; tests replace it.
    void setRestarter(std::function<void()> restarter) { restarter_ = std::move(restarter); }

    // The migration package: written to `target`; recognised; unpacked into a
    // working copy of the database (returned, to be validated and restored)
    // and the pictures into the open company's pictures folder. Throw UserError.
    void exportMigration(const QString& target);
    QFuture<void> exportMigrationInBackground(const QString& target);
    static bool isMigrationPackage(const QString& path);
    // Named and built like a package, even one that lacks its database.
    static bool isMigrationArchive(const QString& path);
    QString unpackMigration(const QString& path);
    // Unpacks on a worker into a folder of its own, pictures included, so that
    // nothing reaches the company before the user confirms. Throws UserError
    // here or through the future.
    QFuture<std::shared_ptr<UnpackedPackage>> unpackMigrationAside(const QString& path);

Q_SIGNALS:
    void backupMade(const BackupFile& backup);

private:
    // What a backup needs of the open company, read on the UI thread.
    struct Plan {
        QString database;
        QString folder;
        bool automatic = false;
        QString extraDir;
        int keep = 0;
    };
    BackupService();
    Plan plan(bool automatic) const;
    static Made run(const Plan& plan);
    void record(const Plan& plan, const Made& made);
    static QString copyToExtra(const QString& file, const QString& extraDir);
    static void copyDatabaseTo(const QString& database, const QString& target);
    QString localDatabase(const QString& refusal) const;
    static QString folderBeside(const QString& database);
    static void resumeSharing();
    void refuseWhileBackingUp() const;

    QTimer* timer_ = nullptr;
    bool busy_ = false;
    // Copies under way on workers; a restore is refused while any runs.
    int running_ = 0;
    std::function<void()> restarter_;
};
