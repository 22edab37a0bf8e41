/*
 * Drives the data page through its own buttons and checks what came of it in the toasts, the
 * backups folder, the company's database and the restart counter. A typical test prepares data or
 * a file, sets the answers for the file dialog and the confirm dialog, and then clicks, because
 * those dialogs open during the click or the wait after it. Long work is checked in two ways: a
 * plain click leaves the page busy so that its state can be looked at, while clickAndWait()
 * returns with the work done. Tests of refusals and failures also check that the data stayed as it
 * was.
 */
#include "datos_fixture.h"

#include "backup/backup_service.h"
#include "backup/migration_package.h"
#include "backup/staged_restore.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "db/company_db_opener.h"
#include "db/sqlite_db.h"
#include "support/fixed_clock.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/datos/datos_page.h"
#include "ui/datos/reset_option_row.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/feedback/step_progress.h"
#include "ui/shared/text/app_pill.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <gtest/gtest.h>

namespace {

using DatosPageTest = DatosFixture;

// Fills in a reference and a date and nothing else, as the tests count sales or look them up by
// reference.
void addSale(AppDb& db, const QString& reference) {
    db.insert("sales", {{"reference", reference}, {"date", "2026-12-01T10:00:00.000"}});
}

// Gives bare file names, without folders. A directory that does not exist gives an empty list too,
// so checks for "no copy was made" also hold before the backups folder is created.
QStringList filesIn(const QString& dir, const QString& pattern) {
    return QDir(dir).entryList({pattern}, QDir::Files, QDir::Name);
}

// Reads the file through a connection of its own, apart from the one the page uses. The query must
// return a row with a column named n, as first() is taken without a check.
qint64 countIn(const QString& file, const QString& sql) {
    return SqliteDb::open(file)->rawQuery(sql).first().toInt("n");
}

// Another company's migration package holding one sale and one picture.
QString otherCompanyPackage(const QTemporaryDir& dir) {
    // Everything is written inside the caller's temporary folder, so the returned path is good for
    // as long as that folder object lives.
    const QString database = dir.filePath("otra.db");
    {
        // The block drops this handle before the package is written, so the database is not still
        // held open by it while it is being packed.
        auto other = CompanyDbOpener::open(database, false);
        other->insert("sales", {{"reference", "OTRA-1"}, {"date", "2026-11-01T10:00:00.000"}});
    }
    QDir().mkpath(dir.filePath("fotos"));
    // The bytes are no real image. The tests look for the file by name and do not draw it.
    QFile picture(dir.filePath("fotos/queso.png"));
    picture.open(QIODevice::WriteOnly);
    picture.write("png");
    picture.close();
    const QString package = dir.filePath("otra.tavrin");
    MigrationPackage::write(database, dir.filePath("fotos"), package);
    return package;
}

}  // namespace

TEST_F(DatosPageTest, BackupNowListsManualBackupsAndNumbersTheSecondOfAMinute) {
    FixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 15)));
    DatosPage* page = showPage();
    clickAndWait("Respaldar ahora");
    EXPECT_EQ(lastToast(), "Respaldo creado");
    // 23:59:15 plus 44 seconds is 23:59:59, still the same minute, so the second name would clash
    // with the first and gets "-2". One second more is 00:00:00 on 1 January 2027, which changes
    // every part of the stamp.
    clock.advance(44);
    clickAndWait("Respaldar ahora");
    clock.advance(1);
    clickAndWait("Respaldar ahora");
    QStringList names = filesIn(backupsDir(), "manual-*.db");
    // Sorted by plain character order, whatever order the folder listing used. "-" comes before
    // ".", so the numbered "2359-2.db" stands ahead of "2359.db".
    names.sort();
    EXPECT_EQ(names, QStringList({"manual-20261231-2359-2.db", "manual-20261231-2359.db",
                                  "manual-20270101-0000.db"}))
        << "the second of 23:59 is numbered, the new year's first is not";
    // All three were made by hand, so no row may carry the label of an automatic backup.
    for (const AppPill* pill : page->findChildren<AppPill*>())
        EXPECT_NE(pill->text(), "Automático");
    EXPECT_EQ(page->findChildren<QWidget*>("backupRow").size(), 3);
}

TEST_F(DatosPageTest, AnOutsideFolderGetsItsCopyAndAMissingOneIsNoError) {
    QTemporaryDir outside;
    BackupService::instance().setExtraDir(outside.path());
    DatosPage* page = showPage();
    clickAndWait("Respaldar ahora");
    EXPECT_EQ(lastToast(), "Respaldo creado y copiado a la carpeta externa");
    EXPECT_EQ(filesIn(outside.path(), "manual-*.db").size(), 1);

    // A path inside a folder that exists but was never created itself, like a drive that has been
    // unplugged.
    BackupService::instance().setExtraDir(outside.filePath("usb-desconectada"));
    // The setting was changed behind the page's back, so the page has to read it again before the
    // next backup.
    page->loadInfo();
    clickAndWait("Respaldar ahora");
    // The toast drops the part about the outside copy and reports no failure. The banner's colour
    // role is compared too, so the missing folder may not turn it into a warning.
    EXPECT_EQ(lastToast(), "Respaldo creado");
    EXPECT_EQ(page->state().banner(Clock::now()).role, AppColorRole::teal);
}

TEST_F(DatosPageTest, WhileABackupRunsOnlyTheLongActionsWait) {
    DatosPage* page = showPage();
    // This first backup puts a row in the list; without it there would be no "Restaurar este
    // respaldo" action to check while the second one runs.
    clickAndWait("Respaldar ahora");
    QTest::mouseClick(buttonWithText(page, "Respaldar ahora"), Qt::LeftButton);
    // The copy runs on a worker: the click came back with the page busy.
    EXPECT_TRUE(page->busy());
    EXPECT_FALSE(buttonWithText(page, "Guardar en USB")->isEnabled());
    EXPECT_FALSE(buttonWithText(page, "Borrar los datos y empezar de cero")->isEnabled());
    EXPECT_FALSE(buttonWithText(page, "Restaurar desde un archivo")->isEnabled());
    // The actions of a listed backup and the settings stay enabled during the copy, unlike the
    // long actions above.
    EXPECT_TRUE(rowActionWithTip(page, "Restaurar este respaldo")->isEnabled());
    EXPECT_TRUE(buttonWithText(page, "cada hora")->isEnabled());
    waitIdle();
    EXPECT_TRUE(buttonWithText(page, "Guardar en USB")->isEnabled());
}

TEST_F(DatosPageTest, SettingsActAtOnce) {
    DatosPage* page = showPage();
    QTest::mouseClick(buttonWithText(page, "cada hora"), Qt::LeftButton);
    EXPECT_EQ(LocalDb::instance().getMeta("backup_every_minutes"), "60");
    EXPECT_EQ(lastToast(), "Se respaldará cada hora");
    // A changed setting draws the cards anew, so the layouts have to settle before the next button
    // is looked up and clicked.
    settleLayouts();
    QTest::mouseClick(buttonWithText(page, "nunca"), Qt::LeftButton);
    EXPECT_EQ(lastToast(), "Respaldo automático desactivado");
    // The tile at index 2 shows the automatic backup, and must already say it is off without
    // reloading the page.
    EXPECT_EQ(page->state().tiles(Clock::now()).at(2).value, "Apagado");
    settleLayouts();
    QTest::mouseClick(buttonWithText(page, "12"), Qt::LeftButton);
    EXPECT_EQ(LocalDb::instance().getMeta("backup_keep"), "12");

    settleLayouts();
    // The folder picker is answered from the same field as the file dialogs.
    fileAnswer_ = company_.data().path();
    QTest::mouseClick(buttonWithText(page, "Elegir carpeta"), Qt::LeftButton);
    EXPECT_EQ(LocalDb::instance().getMeta("backup_extra_dir"), fileAnswer_);
    EXPECT_EQ(lastToast(), "Cada respaldo dejará una copia ahí");
    settleLayouts();
    QTest::mouseClick(rowActionWithTip(page, "Quitar"), Qt::LeftButton);
    // Removing the folder leaves an empty value in the settings, which reads as no outside copy.
    EXPECT_EQ(LocalDb::instance().getMeta("backup_extra_dir"), "");
    EXPECT_EQ(lastToast(), "Ya no se hará copia externa");
}

TEST_F(DatosPageTest, RestoringAListedBackupKeepsASafetyCopyAndRestarts) {
    // V-A is added before the backup and V-B after it, so the backup holds 1 sale and the live
    // data 2. The counts at the end tell the two apart.
    addSale(company_.db(), "V-A");
    DatosPage* page = showPage();
    clickAndWait("Respaldar ahora");
    addSale(company_.db(), "V-B");
    const QString database = company_.dbPath();

    answerNextDialog(false);
    QTest::mouseClick(rowActionWithTip(page, "Restaurar este respaldo"), Qt::LeftButton);
    EXPECT_TRUE(filesIn(backupsDir(), "antes-de-restaurar-*").isEmpty()) << "cancel copies nothing";
    EXPECT_EQ(restarts_, 0);

    // An answer serves a single dialog, so the second attempt needs one of its own.
    answerNextDialog(true);
    // A plain click, so that the busy page and its bar can be checked before the job ends.
    QTest::mouseClick(rowActionWithTip(page, "Restaurar este respaldo"), Qt::LeftButton);
    // The checks and copies run as a job behind the card's bar, which comes
    // into view from the list below the fold.
    EXPECT_TRUE(page->busy());
    EXPECT_EQ(restarts_, 0);
    EXPECT_TRUE(page->findChild<QProgressBar*>("restoreProgress")->isVisible());
    EXPECT_GT(page->findChild<QScrollArea*>()->verticalScrollBar()->value(), 0);
    waitIdle();
    EXPECT_EQ(restarts_, 1);
    EXPECT_FALSE(page->findChild<QProgressBar*>("restoreProgress")->isVisible());
    const QStringList safety = filesIn(backupsDir(), "antes-de-restaurar-*.db");
    ASSERT_EQ(safety.size(), 1);
    // The safety copy must hold both sales, the state just before the restore, while the company's
    // own file goes back to the single sale of the backup.
    EXPECT_EQ(
        countIn(QDir(backupsDir()).filePath(safety.first()), "SELECT COUNT(*) AS n FROM sales"), 2);
    EXPECT_EQ(countIn(database, "SELECT COUNT(*) AS n FROM sales"), 1);
}

// While the job runs the window goes on and the card names the step under way.
TEST_F(DatosPageTest, ARestoreNamesItsStepsWhileTheWindowGoesOn) {
    addSale(company_.db(), "V-A");
    fileAnswer_ = company_.data().filePath("respaldo.db");
    // Copied between the two sales, so a finished restore leaves 1 sale.
    BackupService::instance().backupTo(fileAnswer_);
    addSale(company_.db(), "V-B");
    showPage();
    auto* steps = page_->findChild<StepProgress*>("restoreSteps");
    ASSERT_NE(steps, nullptr);
    // Collects each step text once, in the order the timer meets them.
    QStringList seen;
    int beats = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ++beats;
        if (!steps->stepText().isEmpty() && !seen.contains(steps->stepText()))
            seen << steps->stepText();
    });
    watch.start(1);
    answerNextDialog(true);
    clickAndWait("Restaurar desde un archivo");
    EXPECT_EQ(restarts_, 1);
    EXPECT_GT(beats, 0);
    // A short step can pass between two beats of the timer, so the test does not ask for all three
    // names: at least one must be seen, and none outside the expected three.
    ASSERT_FALSE(seen.isEmpty());
    const QStringList names{StagedRestore::stepName(1) + "…", StagedRestore::stepName(2) + "…",
                            StagedRestore::stepName(3) + "…"};
    for (const QString& step : std::as_const(seen))
        EXPECT_TRUE(names.contains(step)) << step.toStdString();
    EXPECT_EQ(countIn(company_.dbPath(), "SELECT COUNT(*) AS n FROM sales"), 1);
}

// The safety copy cannot be written: the job fails after the file was
// checked, and the company's file and folder stay as they were.
TEST_F(DatosPageTest, ARestoreThatFailsInItsJobChangesNothing) {
    addSale(company_.db(), "V-A");
    // The backup lives outside the company's folder, so it survives the removal of the backups
    // folder and does not appear in the listing compared below.
    QTemporaryDir elsewhere;
    fileAnswer_ = elsewhere.filePath("respaldo.db");
    BackupService::instance().backupTo(fileAnswer_);
    addSale(company_.db(), "V-B");
    const QString folder = backupsDir();
    // The backups folder gives way to a plain file with the same name. No copy can be created
    // beneath it, which makes the safety copy fail while the chosen backup itself is good.
    QDir(folder).removeRecursively();
    QFile occupied(folder);
    ASSERT_TRUE(occupied.open(QIODevice::WriteOnly));
    occupied.write("ocupado");
    occupied.close();
    const QDir companyDir = QFileInfo(company_.dbPath()).absoluteDir();
    // Lists the files beside the database except those ending in -wal or -shm. SQLite creates and
    // removes these as connections come and go, so they would make the comparison fail without any
    // real change. A name such as "x.db" is kept and "x.db-wal" is dropped.
    const auto besideDatabase = [&companyDir] {
        return companyDir.entryList(QDir::Files | QDir::Hidden, QDir::Name)
            .filter(QRegularExpression("^(?!.*-(wal|shm)$)"));
    };
    // Taken once the blocking file is in place, so that file is part of both listings.
    const QStringList before = besideDatabase();
    showPage();

    answerNextDialog(true);
    clickAndWait("Restaurar desde un archivo");
    EXPECT_TRUE(lastToast().startsWith(
        "No se pudo guardar una copia de los datos actuales antes de restaurar"))
        << lastToast().toStdString();
    EXPECT_TRUE(lastToast().endsWith("No se cambió nada.")) << lastToast().toStdString();
    EXPECT_EQ(restarts_, 0);
    // V-B was added after the backup, so finding 2 sales shows that the backup did not replace the
    // live data.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM sales"), 2);
    EXPECT_EQ(besideDatabase(), before) << "no half copy is left beside the database";
    EXPECT_FALSE(page_->findChild<QProgressBar*>("restoreProgress")->isVisible());
    // A failed job must also give the page back: the bar is hidden and the same action can be
    // tried again.
    EXPECT_TRUE(buttonWithText(page_, "Restaurar desde un archivo")->isEnabled());
}

TEST_F(DatosPageTest, AFileThatIsNoBackupChangesNothing) {
    addSale(company_.db(), "V-A");
    showPage();
    fileAnswer_ = company_.data().filePath("notas.db");
    QFile text(fileAnswer_);
    text.open(QIODevice::WriteOnly);
    text.write("no soy una base");
    text.close();
    // A plain click is enough here: the file is turned down at once, before any job starts, and
    // the toast is there when the click returns.
    QTest::mouseClick(buttonWithText(page_, "Restaurar desde un archivo"), Qt::LeftButton);
    EXPECT_EQ(lastToast(), "Ese archivo no parece un respaldo de Tavrin.");
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM sales"), 1);
    EXPECT_EQ(restarts_, 0);
}

TEST_F(DatosPageTest, ABackupCarryingATriggerOfItsOwnIsRefusedOnScreen) {
    addSale(company_.db(), "V-A");
    fileAnswer_ = company_.data().filePath("alterado.db");
    BackupService::instance().backupTo(fileAnswer_);
    // Starts from a good backup and adds one trigger, so the refusal can come from nothing but
    // that trigger. The message has to name it.
    SqliteDb::open(fileAnswer_)
        ->execute("CREATE TRIGGER vaciar AFTER INSERT ON sales BEGIN DELETE FROM products; END");
    showPage();

    answerNextDialog(true);
    clickAndWait("Restaurar desde un archivo");
    EXPECT_EQ(lastToast().toStdString(),
              "Ese archivo no se puede restaurar: trae el disparador «vaciar», que Tavrin no "
              "crea. No es una base de Tavrin o fue alterado. No se cambió nada.");
    EXPECT_EQ(restarts_, 0);
    // No safety copy exists, so the refusal came before the restore began to copy anything.
    EXPECT_TRUE(filesIn(backupsDir(), "antes-de-restaurar-*").isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM sales"), 1);
}

TEST_F(DatosPageTest, ABackupOfANewerVersionIsRefusedOnScreenAndTheFileStaysByteForByte) {
    addSale(company_.db(), "V-A");
    fileAnswer_ = company_.data().filePath("nueva.db");
    BackupService::instance().backupTo(fileAnswer_);
    // user_version is the number SQLite keeps in the database for the application's own use.
    // Raising it to 999 makes an otherwise good backup look as if a later version had written it.
    SqliteDb::open(fileAnswer_)->execute("PRAGMA user_version = 999");
    showPage();
    // A file that cannot be opened gives empty bytes, so a missing -wal file compares as empty
    // instead of ending the test.
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // With write-ahead logging, committed changes can still sit in the -wal file, so the database
    // file alone would not show every change. The "|" marks where one file's bytes end and the
    // other's begin.
    const QString wal = company_.dbPath() + "-wal";
    const QByteArray before = bytesOf(company_.dbPath()) + "|" + bytesOf(wal);

    // Refused before the shop is asked whether to replace its data.
    bool asked = false;
    // If the question did appear, rejecting it lets the wait finish, and the test fails on `asked`
    // instead of hanging.
    whenDialogOpens([&asked](AppModalOverlay* overlay) {
        asked = true;
        static_cast<AppDialog*>(overlay)->reject();
    });
    clickAndWait("Restaurar desde un archivo");
    // The dialog is expected not to open, so its handler is still waiting here. It refers to the
    // local `asked` and must not be left for a later dialog.
    forgetDialogWaits();
    EXPECT_FALSE(asked);
    EXPECT_EQ(lastToast().toStdString(),
              "Ese archivo lo hizo una versión más nueva de Tavrin. Actualizá Tavrin en esta PC y "
              "volvé a restaurarlo. No se cambió nada.");
    EXPECT_EQ(restarts_, 0);
    EXPECT_TRUE(filesIn(backupsDir(), "antes-de-restaurar-*").isEmpty());
    EXPECT_EQ(bytesOf(company_.dbPath()) + "|" + bytesOf(wal), before);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM sales"), 1);
}

TEST_F(DatosPageTest, APackageBringsItsPicturesOnlyOnceConfirmed) {
    QTemporaryDir dir;
    fileAnswer_ = otherCompanyPackage(dir);
    // Points the paths at the temporary company, so that imagesDir() below is a folder of this
    // test.
    AppPaths::useCompanyDb(company_.dbPath());
    const QString picture = QDir(AppPaths::imagesDir()).filePath("queso.png");
    showPage();

    // The package has to be opened before the question can be asked, so cancelling must both leave
    // the pictures out and clear away the files unpacked for it.
    answerNextDialog(false);
    clickAndWait("Restaurar desde un archivo");
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_TRUE(filesIn(QDir::tempPath(), "tavrin-mudanza-*").isEmpty());

    answerNextDialog(true);
    clickAndWait("Restaurar desde un archivo");
    EXPECT_EQ(restarts_, 1);
    EXPECT_TRUE(QFile::exists(picture));
    // The sale OTRA-1 exists in the package's database alone, so finding it proves that the
    // database came across together with the picture.
    EXPECT_EQ(
        countIn(company_.dbPath(), "SELECT COUNT(*) AS n FROM sales WHERE reference = 'OTRA-1'"),
        1);
    EXPECT_TRUE(filesIn(QDir::tempPath(), "tavrin-mudanza-*").isEmpty());
}

TEST_F(DatosPageTest, APackageWithoutItsDatabaseIsRefused) {
    QTemporaryDir dir;
    const QString zipPath = dir.filePath("vacio.tavrin");
    // A sound archive with just a note inside, so it is refused for the missing database and not
    // for being damaged.
    QuaZip zip(zipPath);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    QuaZipFile note(&zip);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly, QuaZipNewInfo("notas.txt")));
    note.write("sin base");
    // The entry is closed before the archive. Closing the archive writes the directory of its
    // entries, without which it could not be read back.
    note.close();
    zip.close();
    fileAnswer_ = zipPath;
    showPage();
    clickAndWait("Restaurar desde un archivo");
    EXPECT_EQ(lastToast().toStdString(),
              "No se pudo abrir el paquete: Ese paquete no trae la base de datos adentro.");
    EXPECT_EQ(restarts_, 0);
}

TEST_F(DatosPageTest, MovingToAnotherComputerWritesThePackage) {
    AppPaths::useCompanyDb(company_.dbPath());
    QDir().mkpath(AppPaths::imagesDir());
    QFile picture(QDir(AppPaths::imagesDir()).filePath("pan.png"));
    picture.open(QIODevice::WriteOnly);
    picture.write("png");
    picture.close();
    QTemporaryDir dir;
    fileAnswer_ = dir.filePath("Tavrin-mudanza.tavrin");
    showPage();
    QString shownTitle;
    // The title stays empty unless the dialog opens, so the check on it further down shows that
    // the page reported the finished package.
    whenDialogOpens([&shownTitle](AppModalOverlay* overlay) {
        shownTitle = overlay->findChild<QLabel*>()->text();
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    clickAndWait("Mudarme a otra computadora");
    EXPECT_TRUE(MigrationPackage::isPackage(fileAnswer_));
    QuaZip zip(fileAnswer_);
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    // Pictures are stored in the package under product_images/, whatever folder they came from.
    EXPECT_TRUE(zip.getFileNameList().contains("product_images/pan.png"));
    EXPECT_FALSE(shownTitle.isEmpty());

    // The parent folder does not exist, so the package cannot be written. No dialog answer is set
    // this time, as the failure is told in a toast.
    fileAnswer_ = dir.filePath("no-existe/paquete.tavrin");
    clickAndWait("Mudarme a otra computadora");
    EXPECT_TRUE(lastToast().startsWith("No se pudo armar el paquete: "))
        << lastToast().toStdString();
}

TEST_F(DatosPageTest, StartingFromZeroBacksUpFirstAndReportsWhatWent) {
    AppDb& db = company_.db();
    // The four kinds get different amounts, 1, 3, 10 and 2, so swapped counts would show in the
    // toast. The single sale also checks the singular "1 venta".
    addSale(db, "V-1");
    for (int i = 0; i < 3; ++i)
        db.insert("purchases", {{"reference", QString("C-%1").arg(i)}, {"date", "2026-12-01"}});
    for (int i = 0; i < 10; ++i)
        db.insert("products",
                  {{"code", QString("P%1").arg(i)}, {"name", QString("Producto %1").arg(i)}});
    db.insert("customers", {{"name", "Ana"}});
    db.insert("customers", {{"name", "Luis"}});
    showPage();

    answerNextDialog(false);
    QTest::mouseClick(buttonWithText(page_, "Borrar los datos y empezar de cero"), Qt::LeftButton);
    EXPECT_TRUE(filesIn(backupsDir(), "*.db").isEmpty()) << "cancel makes no backup";

    answerNextDialog(true);
    clickAndWait("Borrar los datos y empezar de cero");
    EXPECT_EQ(lastToast(), "Se borraron 1 venta, 3 compras, 10 productos, 2 clientes");
    // One manual backup, though the action was started twice: the cancelled attempt made none.
    EXPECT_EQ(filesIn(backupsDir(), "manual-*.db").size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM sales"), 0);
    // The toast reports both added customers as deleted, yet one row is expected to remain in the
    // table.
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM customers"), 1);

    // With the data already gone, the same action succeeds again but says there was nothing left,
    // instead of listing zeros.
    answerNextDialog(true);
    clickAndWait("Borrar los datos y empezar de cero");
    EXPECT_EQ(lastToast(), "Ya no quedaba nada que borrar");
}

TEST_F(DatosPageTest, StartingFromZeroDeletesNothingWhenItCannot) {
    AppDb& db = company_.db();
    addSale(db, "V-1");
    showPage();

    // A wipe the database refuses: everything stays.
    db.execute("CREATE TRIGGER keep BEFORE DELETE ON sales BEGIN SELECT RAISE(ABORT, 'no'); END");
    answerNextDialog(true);
    clickAndWait("Borrar los datos y empezar de cero");
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM sales"), 1);
    // Removed so that the second half can fail for no reason other than the backup.
    db.execute("DROP TRIGGER keep");

    // A backup that cannot be made: nothing is deleted.
    QDir(backupsDir()).removeRecursively();
    // A plain file now holds the name of the backups folder, so the folder cannot be created
    // again. The wipe backs up first, and when that fails it must stop before deleting.
    QFile blocker(QFileInfo(company_.dbPath()).absoluteDir().filePath("backups"));
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    answerNextDialog(true);
    clickAndWait("Borrar los datos y empezar de cero");
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM sales"), 1);
}

TEST_F(DatosPageTest, OptionsUntickedKeepProductsAndCustomers) {
    AppDb& db = company_.db();
    // Stock 5 and 9 points start away from zero, so the reset of both can be seen at the end.
    db.insert("products", {{"code", "P1"}, {"name", "Pan"}, {"stock", 5.0}});
    db.insert("customers", {{"name", "Ana"}, {"points", qint64(9)}});
    showPage();
    for (ResetOptionRow* row : page_->findChildren<ResetOptionRow*>()) {
        // A click toggles the option, so the ones already off are left alone; clicking them would
        // turn them on.
        if (row->isTicked())
            QTest::mouseClick(row, Qt::LeftButton);
    }
    answerNextDialog(true);
    clickAndWait("Borrar los datos y empezar de cero");
    // With the options off no row is deleted and the toast says so, but the stock and the points
    // still go back to zero.
    EXPECT_EQ(lastToast(), "Ya no quedaba nada que borrar");
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM products WHERE stock = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM customers WHERE name = 'Ana' AND points = 0"), 1);
}

TEST_F(DatosPageTest, WipeOptionsOutliveTheRedrawOfThePage) {
    AppDb& db = company_.db();
    db.insert("products", {{"code", "P1"}, {"name", "Pan"}, {"stock", 5.0}});
    DatosPage* page = showPage();
    // Counts the visible rows alone, since findChildren() returns hidden ones as well. It is
    // called again after the redraw because the earlier pointers may belong to rows that are gone.
    const auto visibleRows = [page] {
        QList<ResetOptionRow*> rows;
        for (ResetOptionRow* row : page->findChildren<ResetOptionRow*>())
            if (row->isVisible())
                rows << row;
        return rows;
    };
    ASSERT_EQ(visibleRows().size(), 3);
    QTest::mouseClick(visibleRows().at(0), Qt::LeftButton);  // keep the products
    QTest::mouseClick(visibleRows().at(2), Qt::LeftButton);  // restart the numbering
    // A setting reads the figures again and draws every card anew.
    QTest::mouseClick(buttonWithText(page, "48"), Qt::LeftButton);
    settleLayouts();
    const QList<ResetOptionRow*> redrawn = visibleRows();
    ASSERT_EQ(redrawn.size(), 3);
    // The options start as on, on, off. The first and third were clicked and the second was not,
    // so off, on, on shows that the choices were kept and not set back to their defaults.
    EXPECT_FALSE(redrawn.at(0)->isTicked());
    EXPECT_TRUE(redrawn.at(1)->isTicked());
    EXPECT_TRUE(redrawn.at(2)->isTicked());

    // The remembered choice must also reach the wipe itself, and not just the ticks on screen.
    answerNextDialog(true);
    clickAndWait("Borrar los datos y empezar de cero");
    EXPECT_EQ(count("SELECT COUNT(*) AS n FROM products WHERE stock = 0"), 1)
        << "the products stay, their stock back to zero";
}

TEST_F(DatosPageTest, SavingToAChosenFileReplacesWhatWasThere) {
    addSale(company_.db(), "V-A");
    fileAnswer_ = company_.data().filePath("respaldo-usb.db");
    // The old content is no database, so the valid backup found afterwards must have replaced it
    // whole.
    QFile old(fileAnswer_);
    old.open(QIODevice::WriteOnly);
    old.write("una copia vieja");
    old.close();
    showPage();
    clickAndWait("Guardar en USB");
    // The toast gives the file's name without its folder.
    EXPECT_EQ(lastToast(), "Respaldo guardado en respaldo-usb.db");
    EXPECT_TRUE(BackupService::isValidBackup(fileAnswer_));
    EXPECT_EQ(countIn(fileAnswer_, "SELECT COUNT(*) AS n FROM sales"), 1);
    EXPECT_EQ(askedTitles_.last(), "Guardar respaldo");
}

// Dragging the window to a phone's width and back redraws the backups in the
// form that fits, each one once, with its actions.
TEST_F(DatosPageTest, ResizingTheWindowRefitsTheBackups) {
    // The clock stands one minute past midnight, so the manual backup, 60 seconds old, is from
    // 00:00 today and the automatic one is from yesterday.
    const FixedClock clock(QDateTime(QDate(2026, 1, 2), QTime(0, 1)));
    placeBackup("auto-20260101-0000.db", clock.now().addDays(-1));
    placeBackup("manual-20260102-0000.db", clock.now().addSecs(-60));
    showPage(1366, 768);
    // Starts wide, then goes narrow, wide and narrow again, so the list has to change its form in
    // both directions and more than once.
    for (const QSize size : {QSize(390, 844), QSize(1024, 768), QSize(390, 844)}) {
        host_->resize(size);
        settleLayouts();
        QTest::qWait(1);
        EXPECT_TRUE(fitsItsWindow(host_)) << size.width();
        int rows = 0;
        // Rows of a form no longer in use may still exist as hidden children, so the visible ones
        // are counted: two backups, two rows. More would mean that both forms show at once.
        for (QWidget* row : page_->findChildren<QWidget*>("backupRow"))
            rows += row->isVisible() ? 1 : 0;
        EXPECT_EQ(rows, 2) << size.width();
        EXPECT_TRUE(rowActionWithTip(page_, "Restaurar este respaldo")) << size.width();
    }
}
