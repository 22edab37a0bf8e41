/*
 * Runs the backup service against a real temporary company: making copies, validating them, the
 * automatic schedule, restoring and refusing. Settings are kept in the company's own database, so
 * a test starts without the stamps of the one before. Restores are judged by the products: one is
 * added before the backup and another after it, which tells the restored data from the safety
 * copy. Refusals are judged by what they leave alone, namely the database, the backup list and the
 * restarter.
 */
#include "backup/backup_service.h"
#include "backup/backup_fixture.h"
#include "backup/backup_settings.h"
#include "backup/database_copier.h"
#include "core/user_error.h"
#include "data/company/local_db.h"
#include "db/sqlite_db.h"
#include "support/fixed_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

BackupService& service() {
    return BackupService::instance();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList namesOf(const QList<BackupFile>& backups) {
    QStringList names;
    for (const BackupFile& b : backups)
        names.append(b.name());
    return names;
}

class BackupServiceTest : public BackupFixture {};

}  // namespace

TEST_F(BackupServiceTest, ManualBackupIsAValidatedCopyInTheBackupsFolder) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"));
    const BackupFile backup = service().createNow();
    EXPECT_TRUE(backup.name().startsWith(QLatin1String("manual-")));
    EXPECT_FALSE(backup.automatic);
    // The backups folder sits beside the company's database.
    EXPECT_EQ(QFileInfo(backup.file).absolutePath(),
              QFileInfo(company_.dbPath()).absoluteDir().filePath(QStringLiteral("backups")));
    EXPECT_TRUE(BackupService::isValidBackup(backup.file));
    // Opens the copy as a database of its own, so the product has to be inside that file.
    EXPECT_EQ(productNames(*SqliteDb::open(backup.file)), QStringList{QStringLiteral("Arroz")});
    EXPECT_EQ(namesOf(service().list()), QStringList{backup.name()});
    // A manual copy leaves the automatic stamp unset and so doesn't put off the next automatic
    // one.
    EXPECT_FALSE(BackupSettings::lastAutoBackup().isValid());
}

TEST_F(BackupServiceTest, ValidationNeedsAWholeCompanyDatabase) {
    QTemporaryDir dir;
    EXPECT_FALSE(BackupService::isValidBackup(dir.filePath(QStringLiteral("missing.db"))));
    const QString text = dir.filePath(QStringLiteral("texto.db"));
    writeBytes(text, "no soy una base");
    EXPECT_FALSE(BackupService::isValidBackup(text));
    const QString other = dir.filePath(QStringLiteral("otra.db"));
    // A sound SQLite file, but without the tables of a company.
    SqliteDb::open(other)->execute(QStringLiteral("CREATE TABLE t (x)"));
    EXPECT_FALSE(BackupService::isValidBackup(other));

    // A copy with a page overwritten in the middle still has its header and
    // its products table, but fails the integrity check.
    const BackupFile good = service().createNow();
    const QString damaged = dir.filePath(QStringLiteral("danada.db"));
    QFile::copy(good.file, damaged);
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    // With more than four pages, the middle one cannot be the first, which holds the SQLite
    // header.
    ASSERT_GT(file.size(), 4 * pageSize);
    // The integer divisions land on the start of a page: a file of 40960 bytes has 10 pages, half
    // is 5, and the offset is 20480.
    file.seek(file.size() / pageSize / 2 * pageSize);
    file.write(QByteArray(pageSize, '\x5a'));
    file.close();
    EXPECT_FALSE(BackupService::isValidBackup(damaged));
}

TEST_F(BackupServiceTest, SecondCopyGoesToTheOutsideFolderWhenItIsThere) {
    QTemporaryDir usb;
    BackupSettings::setExtraDir(usb.path());
    const BackupFile backup = service().createNow();
    EXPECT_TRUE(QFileInfo::exists(QDir(usb.path()).filePath(backup.name())));
    EXPECT_TRUE(BackupSettings::lastOffsite().isValid());

    // A folder that doesn't exist stands for the unplugged drive. The main copy must still
    // succeed, and the stamp of the earlier outside copy must go, or it would look as if this
    // backup had been copied out too.
    BackupSettings::setExtraDir(usb.filePath(QStringLiteral("desenchufada")));
    EXPECT_NO_THROW(service().createNow());
    EXPECT_FALSE(BackupSettings::lastOffsite().isValid());
    EXPECT_EQ(LocalDb::instance().getMeta(QStringLiteral("last_offsite_backup")), QString(""));
}

TEST_F(BackupServiceTest, DueRules) {
    const QDateTime now(QDate(2026, 12, 19), QTime(10, 0));
    EXPECT_TRUE(BackupSettings::isAutoBackupDue(now));  // never made one

    // No interval is set here, so the default of 20 minutes applies: 5 minutes after the last
    // backup is too soon, and exactly 20 is already due.
    BackupSettings::setLastAutoBackup(now.addSecs(-5 * 60));
    EXPECT_FALSE(BackupSettings::isAutoBackupDue(now));
    BackupSettings::setLastAutoBackup(now.addSecs(-20 * 60));
    EXPECT_TRUE(BackupSettings::isAutoBackupDue(now));
    // The clock was set back after the last backup.
    BackupSettings::setLastAutoBackup(now.addDays(2));
    EXPECT_TRUE(BackupSettings::isAutoBackupDue(now));

    // Zero turns automatic backups off. The stamp is still two days ahead, which was due a moment
    // ago, so the zero alone changes the answer.
    BackupSettings::setEveryMinutes(0);
    EXPECT_FALSE(BackupSettings::isAutoBackupDue(now));
}

TEST_F(BackupServiceTest, OlderHourlySettingIsConvertedOnce) {
    // The old key counts hours: 2 * 60 = 120 minutes, and reading the setting also stores the
    // result under the new key.
    LocalDb::instance().setMeta(QStringLiteral("backup_every_hours"), QStringLiteral("2"));
    EXPECT_EQ(BackupSettings::everyMinutes(), 120);
    EXPECT_EQ(LocalDb::instance().getMeta(QStringLiteral("backup_every_minutes")),
              QStringLiteral("120"));
    // Once the new key exists the old one is no longer read: an unreadable value gives the default
    // of 20, not 120 again.
    LocalDb::instance().setMeta(QStringLiteral("backup_every_minutes"), QStringLiteral("x"));
    EXPECT_EQ(BackupSettings::everyMinutes(), 20);
}

TEST_F(BackupServiceTest, AutomaticBackupRunsOnAWorkerAndRecordsItself) {
    const FixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    // A stamp one day ahead counts as due, by the rule for a clock set back. It also differs from
    // the fixed clock's time, so the check further down proves that the run wrote a new stamp.
    BackupSettings::setLastAutoBackup(clock.now().addDays(1));
    service().autoBackupIfDue();
    ASSERT_TRUE(service().isAutoBackupRunning());
    service().autoBackupIfDue();  // a second check while it runs starts nothing
    // qWaitFor keeps handling events while it waits, so work that reports back to this thread can
    // finish. It gives up after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return !service().isAutoBackupRunning(); }, 20000));

    const QList<BackupFile> backups = service().list();
    // One file, although the check was called twice.
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(backups.first().automatic);
    EXPECT_EQ(BackupSettings::lastAutoBackup(), clock.now());
    // Just made: the next check finds nothing due.
    service().autoBackupIfDue();
    EXPECT_FALSE(service().isAutoBackupRunning());
}

TEST_F(BackupServiceTest, BackgroundBackupHandsItsFileThroughTheFuture) {
    QFuture<BackupFile> future = service().createInBackground();
    // Waits with the event loop running; calling result() straight away would block this thread
    // until the copy was done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 20000));
    EXPECT_TRUE(BackupService::isValidBackup(future.result().file));
}

TEST_F(BackupServiceTest, ACrashedCopyLeavesNoHalfFileAmongTheBackups) {
    const QString backups = service().defaultDir();
    // Copies in progress have a work folder inside the backups folder, so the list must not show
    // what lies in there.
    const QString work = QDir(backups).filePath(QLatin1String(DatabaseCopier::kWorkFolder));
    QDir().mkpath(work);
    const QString half = QDir(work).filePath(QStringLiteral("muerta.db"));
    writeBytes(half, QByteArray(10000, 'x'));
    EXPECT_TRUE(service().list().isEmpty());

    const BackupFile backup = service().createNow();
    EXPECT_EQ(namesOf(service().list()), QStringList{backup.name()});
    EXPECT_TRUE(QFileInfo::exists(half));  // too recent to be a dead copy's

    // Aged by the file system's own times: a day older than it was written.
    const QDateTime written = QFileInfo(half).lastModified();
    QFile file(half);
    // Qt can change a file's times only while the file is open.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written.addDays(-1), QFileDevice::FileModificationTime));
    file.close();
    // Old leftovers are cleared in the course of making the next copy, so a new backup is needed
    // to see the file go.
    service().createNow();
    EXPECT_FALSE(QFileInfo::exists(half));
}

TEST_F(BackupServiceTest, RestoreReplacesTheDataAndKeepsASafetyCopy) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"));
    const BackupFile backup = service().createNow();
    // Added after the backup: it must be gone from the restored database and present in the safety
    // copy.
    addProduct(QStringLiteral("B2"), QStringLiteral("Frijoles"));

    bool restarted = false;
    service().setRestarter([&] { restarted = true; });
    service().restore(backup.file);
    EXPECT_TRUE(restarted);
    // A write-ahead log belongs to the database it was written for; one left beside the restored
    // file would hold pages of the replaced data.
    EXPECT_FALSE(QFileInfo::exists(company_.dbPath() + QStringLiteral("-wal")));

    EXPECT_EQ(productNames(company_.db()), QStringList{QStringLiteral("Arroz")});
    const QStringList names = namesOf(service().list());
    const auto safety = std::find_if(names.begin(), names.end(), [](const QString& n) {
        return n.startsWith(QLatin1String("antes-de-restaurar-"));
    });
    ASSERT_NE(safety, names.end());
    // Both products are there, so the safety copy was taken before the data was replaced.
    EXPECT_EQ(productNames(*SqliteDb::open(QDir(service().defaultDir()).filePath(*safety))),
              (QStringList{QStringLiteral("Arroz"), QStringLiteral("Frijoles")}));
}

// A page stages the restore on a worker; one that is dropped before it is
// put in place leaves the database and its folder as they were.
TEST_F(BackupServiceTest, AStagedRestoreTellsItsStepsAndDroppedLeavesTheDatabaseAsItWas) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"));
    const BackupFile backup = service().createNow();
    addProduct(QStringLiteral("B2"), QStringLiteral("Frijoles"));
    const QDir folder = QFileInfo(company_.dbPath()).absoluteDir();
    // Lists files but not folders, so the safety copy inside the backups folder doesn't count as a
    // change; a staged file left beside the database would.
    const QStringList before = folder.entryList(QDir::Files, QDir::Name);
    QList<int> steps;
    {
        // The object lives only inside this block. Leaving it without putting the restore in place
        // is the drop under test, and its destructor has to clear away what was staged.
        const StagedRestore staged(service().restorePlan(), backup.file,
                                   [&steps](int step) { steps << step; });
        EXPECT_EQ(staged.database(), company_.dbPath());
    }
    // The three steps are told in order, even though the restore is never completed.
    EXPECT_EQ(steps, (QList<int>{1, 2, 3}));
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), before);
    EXPECT_EQ(productNames(company_.db()),
              (QStringList{QStringLiteral("Arroz"), QStringLiteral("Frijoles")}));
    EXPECT_EQ(namesOf(service().list()).filter(QStringLiteral("antes-de-restaurar-")).size(), 1)
        << "the safety copy stays: it is one more backup";
}

TEST_F(BackupServiceTest, DamagedBackupIsRefusedAndTheDatabaseIsUntouched) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"));
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("danado.db"));
    // Bytes without the SQLite header, so validation fails at once.
    writeBytes(damaged, QByteArray(8192, '\x01'));
    bool restarted = false;
    service().setRestarter([&] { restarted = true; });

    EXPECT_THROW(service().restore(damaged), UserError);
    EXPECT_FALSE(restarted);
    EXPECT_EQ(productNames(company_.db()), QStringList{QStringLiteral("Arroz")});
    // An empty list shows that the backup is validated before a safety copy is made.
    EXPECT_TRUE(service().list().isEmpty());
}

TEST_F(BackupServiceTest, RestoreStopsWhenTheSafetyCopyCannotBeMade) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"));
    // The backup is kept in another folder, because the usual one is about to be removed and must
    // not take it along.
    QTemporaryDir elsewhere;
    const QString backup = elsewhere.filePath(QStringLiteral("respaldo.db"));
    service().backupTo(backup);
    addProduct(QStringLiteral("B2"), QStringLiteral("Frijoles"));
    // A file where the backups folder should be: no copy can be written.
    const QString folder = service().defaultDir();
    // The folder has to go first: a plain file cannot take its name while it exists.
    QDir(folder).removeRecursively();
    writeBytes(folder, "ocupado");
    bool restarted = false;
    service().setRestarter([&] { restarted = true; });

    // The chosen backup is a good one, so what stops the restore is the safety copy. Without it
    // the product added last would be lost for good.
    EXPECT_THROW(service().restore(backup), UserError);
    EXPECT_FALSE(restarted);
    EXPECT_EQ(productNames(company_.db()),
              (QStringList{QStringLiteral("Arroz"), QStringLiteral("Frijoles")}));
}

TEST_F(BackupServiceTest, DamagedDatabaseIsKeptAsItIsAndThenRestored) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"));
    const BackupFile backup = service().createNow();
    // Closed first, so that LocalDb holds no connection to the file while its bytes are
    // overwritten.
    LocalDb::instance().close();
    const QByteArray garbage(8192, '\x03');
    writeBytes(company_.dbPath(), garbage);

    service().restore(backup.file);
    EXPECT_EQ(productNames(company_.db()), QStringList{QStringLiteral("Arroz")});
    const QList<BackupFile> backups = service().list();
    const auto safety = std::find_if(backups.begin(), backups.end(), [](const BackupFile& b) {
        return b.name().startsWith(QLatin1String("antes-de-restaurar-"));
    });
    ASSERT_NE(safety, backups.end());
    QFile kept(safety->file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // A database too damaged to be read is kept byte for byte, so nothing that might be recovered
    // from it is lost.
    EXPECT_EQ(kept.readAll(), garbage);
}

TEST_F(BackupServiceTest, RemoteCompanyIsRefusedWithTheReason) {
    // Made while the company is still local, so the restore below gets a good file and can be
    // refused only for the kind of company.
    const BackupFile backup = service().createNow();
    makeCurrentRemote();
    // Gives the message of the UserError, or a null string when the action goes through; that
    // string fails the search for the reason below.
    const auto refusal = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const UserError& error) {
            return error.message();
        }
        return QString();
    };
    const QTemporaryDir dir;
    // The package named here doesn't exist, so its two uses also show that the company's kind is
    // checked before the file is opened.
    const QList<std::function<void()>> actions = {
        [] { service().createNow(); },
        [] { service().createInBackground(); },
        [&] { service().backupTo(dir.filePath(QStringLiteral("copia.db"))); },
        [&] { service().restore(backup.file); },
        [&] { service().exportMigration(dir.filePath(QStringLiteral("p.tavrin"))); },
        [&] { service().unpackMigration(dir.filePath(QStringLiteral("p.tavrin"))); },
    };
    for (const auto& action : actions)
        EXPECT_TRUE(refusal(action).contains(QLatin1String("PC principal")));
    // The backup made above is still on disk, but a remote company lists none.
    EXPECT_TRUE(service().list().isEmpty());
    // The periodic check does nothing here, where the actions asked for by a user throw.
    service().autoBackupIfDue();
    EXPECT_FALSE(service().isAutoBackupRunning());
}

TEST_F(BackupServiceTest, CopySavedElsewhereReplacesTheChosenFile) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Tavrin-respaldo.db"));
    writeBytes(target, "archivo viejo");
    service().backupTo(target);
    EXPECT_TRUE(BackupService::isValidBackup(target));
    // A half-written copy must not stay beside the chosen file.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".partial")));
}
