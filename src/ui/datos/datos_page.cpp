/*
 * Runs the data page: it shows the state of the backups and carries out backup, restore, import,
 * demo loading and wiping. The cards are disposable; loadInfo reads the state and rebuild replaces
 * them, while the task lines, the demo job and the chosen reset options live in the page and
 * survive. Long work runs off the UI thread under the shared busy_ flag, started through runLong,
 * backupThen or a task line. A finished action normally goes through finishLong, which frees the
 * controls, reloads and emits idle.
 */
#include "ui/datos/datos_page.h"

#include "backup/backup_service.h"
#include "backup/staged_restore.h"
#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/module_notifiers.h"
#include "core/signed_in_user.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "data/demo/demo_rubro.h"
#include "data/import/product_importer.h"
#include "db/error_sentence.h"
#include "db/sqlite_db.h"
#include "ui/datos/backup_settings_card.h"
#include "ui/datos/backups_card.h"
#include "ui/datos/datos_status_banner.h"
#include "ui/datos/demo_card.h"
#include "ui/datos/demo_result_dialog.h"
#include "ui/datos/import_result_dialog.h"
#include "ui/datos/product_import_card.h"
#include "ui/datos/reset_card.h"
#include "ui/datos/restore_card.h"
#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/layout/app_column.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/screen_size_context.h"

#include <QDir>
#include <QException>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

constexpr int kGap = 16;

// The sentence of whatever a long action threw; a worker's exception arrives
// wrapped by the thread pool.
QString messageOf(const std::exception_ptr& failure) {
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr. The wrapper has to be
        // caught before the catch-all, or its own text would hide the real cause.
        std::rethrow_exception(failure);
    } catch (const QUnhandledException& wrapped) {
        // Unwraps by calling itself on the inner exception; a wrapper that carries none gets a
        // fixed sentence, since rethrowing a null pointer is not allowed.
        return wrapped.exception() ? messageOf(wrapped.exception())
                                   : QStringLiteral("Error desconocido.");
    } catch (...) {
        return errorSentence(std::current_exception());
    }
}

}  // namespace

// The task lines and the demo job come first because loadInfo at the end builds cards that take
// them by reference. As children of the page they outlast those cards, so a running job keeps its
// line across a rebuild. The header sits outside body_ and is built once.
DatosPage::DatosPage(QWidget* parent) : QWidget(parent) {
    importLine_ = new DatabaseTaskLine(this);
    restoreLine_ = new DatabaseTaskLine(this);
    demoJob_ = new DemoLoadJob(this);
    auto* content = new QWidget;
    auto* page = new QVBoxLayout(content);
    page_ = page;
    page->setSpacing(kGap);
    auto* moving = appOutlinedButton(QStringLiteral("Mudarme a otra computadora"),
                                     [this] { exportMovingPackage(); });
    auto* usb = appOutlinedButton(QStringLiteral("Guardar en USB"), [this] { backupToFile(); });
    auto* now = new AppPrimaryButton(QStringLiteral("backup"), QStringLiteral("Respaldar ahora"),
                                     [this] { backupNow(); });
    header_ = new AppPageHeader(
        QStringLiteral("backup"), QStringLiteral("Datos y respaldos"),
        QStringLiteral("Tu negocio entero cabe en un archivo. Guardalo donde no sea solo esta "
                       "computadora."),
        {moving, usb, now});
    headerActions_ = {moving, usb, now};
    page->addWidget(header_);
    body_ = new QVBoxLayout;
    body_->setSpacing(kGap);
    page->addLayout(body_);
    page->addStretch();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroller_ = new AppScroller(content, Qt::Vertical, this);
    outer->addWidget(scroller_);
    refresh_ = new ModuleRefresh(this, QStringLiteral("Datos"), [this] { loadInfo(); });
    loadInfo();
}

void DatosPage::loadInfo() {
    try {
        state_.loadInfo();
    } catch (const std::exception&) {
        // The figures stay as they were; the next showing of the page tries again.
    }
    // Runs after a failed read too, so the constructor still gets its cards and a change of
    // settings or width is still shown.
    rebuild();
}

// Registers a card's controls for setBusy and gives them the current state at once, so a card
// built in the middle of a long action does not start out enabled.
void DatosPage::disableWhileBusy(const LongActionCard* card) {
    for (QWidget* control : card->busyControls()) {
        busyControls_ << control;
        control->setEnabled(!busy_);
    }
}

// Switches the header actions and the registered card controls together. It may be called again
// with the same value, which rebuild relies on.
void DatosPage::setBusy(bool busy) {
    busy_ = busy;
    for (QWidget* action : std::as_const(headerActions_))
        action->setEnabled(!busy);
    // A QPointer turns null when its widget is destroyed; such entries are dropped before the loop
    // dereferences them.
    busyControls_.removeAll(nullptr);
    for (const QPointer<QWidget>& control : std::as_const(busyControls_))
        control->setEnabled(!busy);
}

// The flag must fall before loadInfo, because the rebuild inside it applies busy_ to the new cards
// and would leave them disabled. idle comes last, when the page already shows the new state.
void DatosPage::finishLong() {
    setBusy(false);
    loadInfo();
    Q_EMIT idle();
}

void DatosPage::toast(const QString& message, bool error) {
    AppToast::show(this, message, {}, error ? ToastType::error : ToastType::success);
}

void DatosPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilding on every resize step would be wasteful, so it happens when the column count or
    // the phone form changes. rebuild stores both values, which stops the next resize from
    // repeating it.
    if ((width() >= kTwoColumnsFrom) != twoColumns_ ||
        ScreenSizeContext::isPhone(width()) != phone_)
        rebuild();
}

// Replaces everything in body_ from state_ and the current width. Anything that must survive
// belongs in a page member, as resetOptions_ does, because the cards and whatever they hold are
// discarded here.
void DatosPage::rebuild() {
    busyControls_.clear();
    clearLayout(body_);
    twoColumns_ = width() >= kTwoColumnsFrom;
    phone_ = ScreenSizeContext::isPhone(width());
    // On a phone every pixel of width goes to the cards.
    const int margin = phone_ ? 12 : 24;
    page_->setContentsMargins(margin, margin, margin, margin);
    // One reading of the clock serves both banner and tiles, so they cannot disagree about the age
    // of a backup.
    const QDateTime now = Clock::now();
    body_->addWidget(statusBanner(now));

    auto* tiles = new QWidget;
    auto* grid = new QGridLayout(tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kGap);
    // Four tiles per row from 1049 px, two at 1048 or less. With four, the tile at index 5 lands
    // in row 5 / 4 = 1, column 5 % 4 = 1.
    const int perRow = width() > 1000 + 48 ? 4 : 2;
    const QList<DatosTile> figures = state_.tiles(now);
    for (int i = 0; i < figures.size(); ++i) {
        const DatosTile& tile = figures.at(i);
        grid->addWidget(new AppStatCard(tile.icon, tile.label, tile.value, tile.caption, tile.role),
                        i / perRow, i % perRow);
    }
    body_->addWidget(tiles);

    QWidget* backups = backupsCard();
    QWidget* settings = settingsCard();
    QWidget* reset = resetCard();
    QWidget* restore = restoreCard();
    QWidget* import = importCard();
    QWidget* demo = demoCard();
    // Wide, the cards split into two columns in a 3 to 2 ratio. Narrow, they stack in an order of
    // their own that puts the settings first, so a new card has to be added to both lists.
    if (twoColumns_) {
        auto* columns = new QHBoxLayout;
        columns->setSpacing(kGap);
        columns->addWidget(appColumn({backups, import, demo, reset}, kGap, true), 3);
        columns->addWidget(appColumn({settings, restore}, kGap, true), 2);
        auto* holder = new QWidget;
        holder->setLayout(columns);
        columns->setContentsMargins(0, 0, 0, 0);
        body_->addWidget(holder);
    } else {
        for (QWidget* card : {settings, backups, import, demo, reset, restore})
            body_->addWidget(card);
    }
    // Applies the unchanged flag once more, so header and new cards agree even when the rebuild
    // happens during a long action.
    setBusy(busy_);
}

QWidget* DatosPage::statusBanner(const QDateTime& now) {
    auto* banner = new DatosStatusBanner(state_.banner(now), phone_);
    connect(banner, &DatosStatusBanner::backupRequested, this, &DatosPage::backupNow);
    connect(banner, &DatosStatusBanner::pickFolderRequested, this, &DatosPage::pickExtraDir);
    disableWhileBusy(banner);
    return banner;
}

QWidget* DatosPage::backupsCard() {
    auto* card = new BackupsCard(state_.backups());
    connect(card, &BackupsCard::backupRequested, this, &DatosPage::backupNow);
    connect(card, &BackupsCard::revealRequested, this, &DatosPage::revealBackup);
    connect(card, &BackupsCard::restoreRequested, this, &DatosPage::restoreFrom);
    connect(card, &BackupsCard::deleteRequested, this, &DatosPage::deleteBackup);
    disableWhileBusy(card);
    return card;
}

// Not passed to disableWhileBusy, unlike the other cards: these settings stay usable during a long
// action.
QWidget* DatosPage::settingsCard() {
    auto* card =
        new BackupSettingsCard(state_.everyMinutes(), state_.keepCount(), state_.extraDir());
    connect(card, &BackupSettingsCard::everyChosen, this, &DatosPage::setEvery);
    connect(card, &BackupSettingsCard::keepChosen, this, &DatosPage::setKeep);
    connect(card, &BackupSettingsCard::pickFolderRequested, this, &DatosPage::pickExtraDir);
    connect(card, &BackupSettingsCard::clearFolderRequested, this, &DatosPage::clearExtraDir);
    return card;
}

QWidget* DatosPage::resetCard() {
    // The card starts from the options the page remembers and reports each change back; without
    // that round trip a rebuild would reset what the user ticked.
    auto* card = new ResetCard(resetOptions_, phone_);
    connect(card, &ResetCard::optionsChanged, this,
            [this](const ResetOpciones& options) { resetOptions_ = options; });
    connect(card, &ResetCard::resetRequested, this, &DatosPage::startFromScratch);
    disableWhileBusy(card);
    return card;
}

QWidget* DatosPage::restoreCard() {
    auto* card = new RestoreCard(*restoreLine_);
    // Remembered so restoreAsJob can scroll to the card that shows the progress; each rebuild
    // points it at the new one.
    restoreCard_ = card;
    connect(card, &RestoreCard::restoreFromFileRequested, this, &DatosPage::restoreFromFile);
    disableWhileBusy(card);
    return card;
}

QWidget* DatosPage::importCard() {
    auto* card = new ProductImportCard(*importLine_);
    connect(card, &ProductImportCard::importRequested, this, &DatosPage::importProducts);
    connect(card, &ProductImportCard::templateRequested, this, &DatosPage::downloadTemplate);
    disableWhileBusy(card);
    return card;
}

QWidget* DatosPage::demoCard() {
    auto* card = new DemoCard(demoJob_->line());
    connect(card, &DemoCard::sampleChosen, this, &DatosPage::loadDemo);
    disableWhileBusy(card);
    return card;
}

// Starts background work and handles its end on the page. start may throw before there is a
// future; busy_ is not set yet at that point, so a toast is enough. Later failures arrive through
// the future and go through finishLong. A call made while busy is ignored silently.
template <typename T>
void DatosPage::runLong(const std::function<QFuture<T>()>& start, const QString& failurePrefix,
                        const std::function<void(QFuture<T>&)>& onSuccess) {
    if (busy_)
        return;
    QFuture<T> future;
    try {
        future = start();
    } catch (...) {
        toast(failurePrefix + messageOf(std::current_exception()), true);
        return;
    }
    setBusy(true);
    // With the page as context, the continuation runs in the page's thread, where widgets may be
    // touched, and is not run if the page has been destroyed.
    future.then(this, [this, failurePrefix, onSuccess](QFuture<T> done) {
        try {
            // The future is already finished, so this does not block; it is here to rethrow a
            // stored exception, and works for QFuture<void> too.
            done.waitForFinished();
        } catch (...) {
            toast(failurePrefix + messageOf(std::current_exception()), true);
            finishLong();
            return;
        }
        // busy_ is still set while the callback runs, so a dialog opened in it keeps other long
        // actions from starting.
        onSuccess(done);
        // A restore it led to finishes the long action once its job is done.
        if (!restoreLine_->busy())
            finishLong();
    });
}

void DatosPage::backupNow() {
    runLong<BackupService::Made>(
        [] { return BackupService::instance().makeInBackground(false); },
        QStringLiteral("No se pudo respaldar: "),
        [this](QFuture<BackupService::Made>& made) {
            // An empty offsiteCopy means there is no outside copy to report, so the message claims
            // just the local backup.
            toast(made.result().offsiteCopy.isEmpty()
                      ? QStringLiteral("Respaldo creado")
                      : QStringLiteral("Respaldo creado y copiado a la carpeta externa"));
        });
}

void DatosPage::backupToFile() {
    const QString path = pathToSave(QStringLiteral("Guardar respaldo"),
                                    BackupService::suggestedName(), QStringLiteral("db"));
    // Empty means the user cancelled or the page is busy; pathToSave makes no difference between
    // them, and neither needs a message.
    if (path.isEmpty())
        return;
    runLong<void>([path] { return BackupService::instance().backupToInBackground(path); },
                  QStringLiteral("No se pudo respaldar: "),
                  [this, path](QFuture<void>&) {
                      toast(QStringLiteral("Respaldo guardado en ") + QFileInfo(path).fileName());
                  });
}

void DatosPage::deleteBackup(const BackupFile& backup) {
    if (!confirmDialog(this, QStringLiteral("¿Eliminar el respaldo ") + backup.name() +
                                 QStringLiteral("? No se puede recuperar.")))
        return;
    BackupService::instance().deleteBackup(backup);
    loadInfo();
    toast(QStringLiteral("Respaldo eliminado"));
}

void DatosPage::revealBackup(const BackupFile& backup) {
    BackupService::instance().revealInExplorer(backup);
}

// Common path for the settings. A change that throws is reported and nothing is reloaded; one that
// succeeds reloads the page so the new settings card shows the stored value. An empty done text
// means success is not announced, as setKeep asks for.
void DatosPage::changeBackupSetting(const std::function<void(BackupService&)>& change,
                                    const QString& done) {
    try {
        change(BackupService::instance());
    } catch (...) {
        toast(messageOf(std::current_exception()), true);
        return;
    }
    loadInfo();
    if (!done.isEmpty())
        toast(done);
}

void DatosPage::setEvery(int minutes) {
    changeBackupSetting(
        [minutes](BackupService& backups) { backups.setEveryMinutes(minutes); },
        minutes == 0 ? QStringLiteral("Respaldo automático desactivado")
                     : QStringLiteral("Se respaldará ") + DatosPageState::everyLabel(minutes));
}

void DatosPage::setKeep(int count) {
    changeBackupSetting([count](BackupService& backups) { backups.setKeepCount(count); }, {});
}

void DatosPage::pickExtraDir() {
    const QString folder = FileChooser::pickFolder(
        this, QStringLiteral("Elegí la carpeta de la USB, disco externo o de Google Drive / "
                             "OneDrive"));
    // Has to stop here when nothing was picked: passing an empty folder on is how clearExtraDir
    // removes the outside copy.
    if (folder.isEmpty())
        return;
    changeBackupSetting([folder](BackupService& backups) { backups.setExtraDir(folder); },
                        QStringLiteral("Cada respaldo dejará una copia ahí"));
}

void DatosPage::clearExtraDir() {
    changeBackupSetting([](BackupService& backups) { backups.setExtraDir(QString()); },
                        QStringLiteral("Ya no se hará copia externa"));
}

void DatosPage::restoreFromFile() {
    if (busy_)
        return;
    const QString path =
        FileChooser::openFile(this, QStringLiteral("Elegí el respaldo o el paquete de mudanza"),
                              {QStringLiteral("db"), QStringLiteral("tavrin")});
    if (!path.isEmpty())
        restoreFrom(path);
}

// Takes both kinds of file. A plain database is checked and goes straight to the confirmation; a
// moving package must first be unpacked in the background, and its database is checked afterwards
// in restoreUnpacked.
void DatosPage::restoreFrom(const QString& path) {
    // A package without its database still goes through unpacking, which says so.
    if (!BackupService::isMigrationArchive(path)) {
        if (!BackupService::isValidBackup(path)) {
            toast(QStringLiteral("Ese archivo no parece un respaldo de Tavrin."), true);
            return;
        }
        // A plain backup brings no pictures, so there is nothing to add beforehand or undo
        // afterwards and both hooks stay empty.
        confirmAndRestore(path, {}, {});
        return;
    }
    runLong<std::shared_ptr<UnpackedPackage>>(
        [path] { return BackupService::instance().unpackMigrationAside(path); },
        QStringLiteral("No se pudo abrir el paquete: "),
        [this](QFuture<std::shared_ptr<UnpackedPackage>>& unpacked) {
            restoreUnpacked(unpacked.result());
        });
}

// Runs as the success callback of the unpacking, so the page is still busy while the user is asked
// to confirm.
void DatosPage::restoreUnpacked(const std::shared_ptr<UnpackedPackage>& package) {
    if (!BackupService::isValidBackup(package->database())) {
        toast(QStringLiteral("El paquete trae una base dañada."), true);
        return;
    }
    // The pictures join the company only once the restore is confirmed, and
    // leave again if the restore itself fails.
    const QString imagesDir = AppPaths::imagesDir();
    // Shared by both hooks: the first fills it with the names adoptPictures returns, the second
    // deletes exactly those. Pictures not on that list are left alone when a restore fails.
    auto added = std::make_shared<QStringList>();
    confirmAndRestore(
        package->database(),
        [package, imagesDir, added] { *added = package->adoptPictures(imagesDir); },
        // Holding the package keeps its unpacked database while the restore job reads it.
        [package, imagesDir, added] {
            for (const QString& name : std::as_const(*added))
                QFile::remove(QDir(imagesDir).filePath(name));
        });
}

// The order matters: a refusal is shown before the user is asked anything, beforeRestore runs only
// after a yes, and the job starts only if that hook did not throw. Cancelling therefore leaves the
// company as it was.
void DatosPage::confirmAndRestore(const QString& database,
                                  const std::function<void()>& beforeRestore,
                                  const std::function<void()>& onRestoreFailed) {
    if (const std::optional<QString> refusal = BackupService::refusalBeforeAsking(database)) {
        toast(*refusal, true);
        return;
    }
    // The date in the question is the file's modification time, not something read from inside the
    // database.
    const QString when = DatosPageState::timeText(QFileInfo(database).lastModified());
    const QString message =
        QStringLiteral("Esto REEMPLAZA todos los datos de ahora por los del respaldo del ") + when +
        QStringLiteral(
            ". Antes se guarda una copia de lo actual, por si acaso. La app se reinicia. "
            "¿Continuar?");
    if (!confirmActionDialog(this, message, QStringLiteral("Restaurar")))
        return;
    try {
        // Callers may pass an empty function, and calling one would throw, hence the test.
        if (beforeRestore)
            beforeRestore();
    } catch (...) {
        toast(messageOf(std::current_exception()), true);
        return;
    }
    restoreAsJob(database, onRestoreFailed);
}

// Performs the confirmed restore in two parts: a worker builds the StagedRestore from the
// database, then finishRestore completes it from the success callback.
void DatosPage::restoreAsJob(const QString& database,
                             const std::function<void()>& onRestoreFailed) {
    // One ending for the three ways this can fail: no plan, a failed job, or a failed finish. The
    // undo hook runs first, so the reload in finishLong sees the files already put back. It
    // captures by copy because it is called after this function has returned.
    const auto failed = [this, onRestoreFailed](const QString& sentence) {
        if (onRestoreFailed)
            onRestoreFailed();
        toast(sentence, true);
        finishLong();
    };
    StagedRestore::Plan plan;
    try {
        plan = BackupService::instance().restorePlan();
    } catch (...) {
        failed(messageOf(std::current_exception()));
        return;
    }
    // Already set when coming from a package, but a plain backup arrives here without having gone
    // through runLong.
    setBusy(true);
    if (restoreCard_)
        scroller_->ensureWidgetVisible(restoreCard_, 0, 0);
    // The worker gets its own copies of the plan and the path and touches no page member. From the
    // moment the line is busy, runLong leaves the closing of the action to the callbacks below.
    restoreLine_->run<std::shared_ptr<StagedRestore>>(
        [plan, database](AppDb&, TaskProgress& progress) {
            progress.report(0, StagedRestore::kSteps);
            return std::make_shared<StagedRestore>(plan, database, [&progress](int step) {
                progress.report(step, StagedRestore::kSteps);
            });
        },
        [this, failed](const std::shared_ptr<StagedRestore>& staged) {
            try {
                BackupService::instance().finishRestore(*staged);
            } catch (...) {
                failed(messageOf(std::current_exception()));
                return;
            }
            // The program is on its way to start again on the restored data.
            setBusy(false);
            // Emitted directly rather than through finishLong, which would also reload and rebuild
            // the page.
            Q_EMIT idle();
        },
        failed);
}

void DatosPage::exportMovingPackage() {
    const QString path =
        pathToSave(QStringLiteral("Guardar el paquete de mudanza"),
                   BackupService::suggestedMigrationName(), QStringLiteral("tavrin"));
    if (path.isEmpty())
        return;
    runLong<void>([path] { return BackupService::instance().exportMigrationInBackground(path); },
                  QStringLiteral("No se pudo armar el paquete: "),
                  [this, path](QFuture<void>&) { showPackageReady(path); });
}

// Called from the success callback of the export, so the page counts as busy until the dialog
// closes.
void DatosPage::showPackageReady(const QString& path) {
    AppDialog dialog(
        this, QStringLiteral("move_up"), QStringLiteral("Paquete listo"),
        QFileInfo(path).fileName(),
        AppDialog::messageBody(
            QStringLiteral("Adentro va todo: productos con sus fotos, precios, existencias, "
                           "clientes, proveedores, ventas, compras, usuarios y la "
                           "configuración de tu negocio.\n\nEn la computadora nueva: instalá "
                           "Tavrin, entrá a Datos y respaldos y tocá «Restaurar desde un "
                           "archivo». Elegí este mismo archivo y listo."),
            13.5, 1.5),
        480);
    dialog.setShowAction(false);
    dialog.setCloseLabel(QStringLiteral("Entendido"));
    dialog.run();
}

void DatosPage::startFromScratch() {
    if (busy_)
        return;
    // Copied before the question, so the options confirmed in the dialog are the ones handed to
    // the wipe.
    const ResetOpciones options = resetOptions_;
    if (!confirmActionDialog(this, DatosPageState::resetConfirmation(options),
                             QStringLiteral("Borrar y empezar de cero"), true))
        return;
    // The wipe is passed as the next step of a backup and is never reached if that backup fails.
    backupThen([this, options] { wipeAfterBackup(options); },
               [this](const QString& sentence) {
                   AppToast::error(this, sentence, QStringLiteral("No se pudo borrar"));
               });
}

// Makes a backup, then runs next. Unlike runLong it does not end the action on success: next
// inherits the busy page and must see to it that finishLong is called. On failure failed should
// just report, because finishLong is called here when it is needed.
void DatosPage::backupThen(const std::function<void()>& next,
                           const std::function<void(const QString&)>& failed) {
    QFuture<BackupService::Made> backup;
    try {
        backup = BackupService::instance().makeInBackground(false);
    } catch (...) {
        // The backup never started and busy_ was not set by this call, so there is nothing to
        // finish.
        failed(messageOf(std::current_exception()));
        return;
    }
    setBusy(true);
    backup.then(this, [this, next, failed](QFuture<BackupService::Made> made) {
        try {
            made.waitForFinished();
        } catch (...) {
            failed(messageOf(std::current_exception()));
            finishLong();
            return;
        }
        next();
    });
}

void DatosPage::wipeAfterBackup(const ResetOpciones& options) {
    // The wipe runs on a connection of its own, so a large company does not
    // freeze the window.
    const QString database = LocalDb::instance().filePath();
    QFuture<ResetResultado> wipe = QtConcurrent::run([database, options] {
        const std::unique_ptr<SqliteDb> connection = SqliteDb::open(database);
        return ResetService::empezarDeCero(options, *connection);
    });
    wipe.then(this, [this](QFuture<ResetResultado> done) {
        try {
            // result() rethrows whatever the worker threw, so a failed wipe skips the report and
            // the refresh and lands in the catch below.
            const ResetResultado before = done.result();
            AppToast::success(this, DatosPageState::resetReport(before),
                              QStringLiteral("El negocio quedó vacío"));
            refreshActiveModule();
        } catch (...) {
            AppToast::error(this, messageOf(std::current_exception()),
                            QStringLiteral("No se pudo borrar"));
        }
        // Reached after success and failure alike, ending the busy state that backupThen began.
        finishLong();
    });
}

void DatosPage::importProducts() {
    if (busy_)
        return;
    const QString path = FileChooser::openFile(this, QStringLiteral("Elegí el archivo a importar"),
                                               {QStringLiteral("csv"), QStringLiteral("xlsx"),
                                                QStringLiteral("xls"), QStringLiteral("txt")});
    if (path.isEmpty())
        return;
    // Read here, before the job starts, so the worker receives a plain string and does not reach
    // into the session from its own thread.
    const QString userName = kSignedInUserName().value();
    setBusy(true);
    // Reading the file and importing its rows both happen in the worker, so a large spreadsheet
    // does not block the window; a failure in either ends in the last callback.
    importLine_->run<ImportResult>(
        [path, userName](AppDb& db, TaskProgress& progress) {
            const TextRows rows = ProductImporter::readFile(path);
            return ProductImporter(db, userName)
                .importProducts(rows,
                                [&progress](int done, int total) { progress.report(done, total); });
        },
        [this, path](const ImportResult& result) {
            // The page stays busy while the user reads what the file did.
            const QPointer<DatosPage> alive(this);
            // The page may be gone by the time the dialog closes, so alive is tested before
            // finishLong touches any member.
            ImportResultDialog(this, QFileInfo(path).fileName(), result).run();
            if (alive)
                finishLong();
        },
        [this](const QString& sentence) {
            toast(QStringLiteral("No se pudo importar: ") + sentence, true);
            finishLong();
        });
}

// Asks where to save, but not while the page is busy. Callers must treat an empty result as a
// quiet stop.
QString DatosPage::pathToSave(const QString& title, const QString& suggestedName,
                              const QString& extension) {
    if (busy_)
        return {};
    return FileChooser::saveFile(this, title, suggestedName, {extension});
}

void DatosPage::downloadTemplate() {
    const QString path = pathToSave(QStringLiteral("Guardar plantilla"),
                                    ProductImporter::kTemplateFileName, QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    // Small enough to write directly on the UI thread, so neither busy_ nor finishLong is
    // involved; the reason for a failure is looked up only once the write has failed.
    if (!AtomicFile::write(path, ProductImporter::csvTemplate())) {
        toast(QStringLiteral("No se pudo guardar: ") + AtomicFile::whyUnwritable(path), true);
        return;
    }
    toast(QStringLiteral("Plantilla guardada"));
}

void DatosPage::setDemoRoutineForTesting(DemoLoadJob::Routine routine) {
    // The job belongs to the page and not to a card, so a rebuild does not discard the
    // replacement.
    demoJob_->setRoutineForTesting(std::move(routine));
}

// Loads a sample company after a confirmation and a backup. An unknown key yields no rubro and is
// ignored, just like a call while busy.
void DatosPage::loadDemo(const QString& key) {
    const DemoRubro* rubro = DemoRubro::byKey(key);
    if (busy_ || !rubro)
        return;
    if (!confirmActionDialog(this, DemoCard::confirmation(*rubro),
                             QStringLiteral("Cargar la demo")))
        return;
    const QString failurePrefix = QStringLiteral("No se pudo cargar la demo: ");
    // Reports and nothing more, because backupThen closes the action itself when the backup fails;
    // the job's own failure callback adds the closing steps.
    const auto failed = [this, failurePrefix](const QString& sentence) {
        toast(failurePrefix + sentence, true);
    };
    backupThen(
        [this, rubro, failed] {
            demoJob_->start(
                *rubro,
                [this](const DemoResult& result) {
                    // The page stays busy while the user reads what was loaded.
                    const QPointer<DatosPage> alive(this);
                    DemoResultDialog(this, result).run();
                    // As after an import, the page may have been destroyed while the dialog was
                    // open, and no member may be touched then.
                    if (!alive)
                        return;
                    refreshActiveModule();
                    finishLong();
                },
                [this, failed](const QString& sentence) {
                    // A failed load refreshes the active module as well, so what is on screen is
                    // read again whichever way the job ended.
                    failed(sentence);
                    refreshActiveModule();
                    finishLong();
                });
        },
        failed);
}
