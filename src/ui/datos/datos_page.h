#pragma once

#include "data/company/reset_service.h"
#include "ui/datos/datos_page_state.h"
#include "ui/datos/demo_load_job.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AppPageHeader;
class AppScroller;
class BackupService;
class DatabaseTaskLine;
class LongActionCard;
class UnpackedPackage;
class ModuleRefresh;
class QPushButton;
class QVBoxLayout;

// "Datos y respaldos": the state of the company's backups, the backups
// themselves, their schedule, restore, the package for another computer and
// the wipe of trial data. Long work runs on a worker while the page's other
// long actions wait, disabled.
class DatosPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTwoColumnsFrom = 1041;

    explicit DatosPage(QWidget* parent = nullptr);

    const DatosPageState& state() const { return state_; }
    bool busy() const { return busy_; }

    void backupNow();
    void backupToFile();
    void deleteBackup(const BackupFile& backup);
    void revealBackup(const BackupFile& backup);
    void setEvery(int minutes);
    void setKeep(int count);
    void pickExtraDir();
    void clearExtraDir();
    void restoreFromFile();
    void restoreFrom(const QString& path);
    // "Mudarme a otra computadora": the package for another computer.
    void exportMovingPackage();
    // "Borrar los datos y empezar de cero", after a backup.
    void startFromScratch();
    // Loads the products of a spreadsheet or CSV file the user picks.
    void importProducts();
    // Saves the CSV template of the import where the user picks.
    void downloadTemplate();
    // Turns the company into the sample with that key, after a backup.
    void loadDemo(const QString& key);
    void setDemoRoutineForTesting(DemoLoadJob::Routine routine);

    // Reads the figures again and redraws the page.
    void loadInfo();

Q_SIGNALS:
    // A long action finished, well or not.
    void idle();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* statusBanner(const QDateTime& now);
    QWidget* backupsCard();
    QWidget* settingsCard();
    QWidget* resetCard();
    QWidget* restoreCard();
    QWidget* importCard();
    QWidget* demoCard();
    // The card's controls stay disabled while a long action runs.
    void disableWhileBusy(const LongActionCard* card);
    void setBusy(bool busy);
    void finishLong();
    // Starts a long action with the page busy; its outcome comes back on this
    // thread, a failure as a toast after `failurePrefix`.
    template <typename T>
    void runLong(const std::function<QFuture<T>()>& start, const QString& failurePrefix,
                 const std::function<void(QFuture<T>&)>& onSuccess);
    // Makes a manual backup with the page busy, then runs `next`; a backup that
    // fails tells `failed` why and ends the long action.
    void backupThen(const std::function<void()>& next,
                    const std::function<void(const QString&)>& failed);
    void restoreUnpacked(const std::shared_ptr<UnpackedPackage>& package);
    void showPackageReady(const QString& path);
    // Changes a backup setting through `change`, then reads the page again and
    // says `done` (nothing when empty); a refused change says why.
    void changeBackupSetting(const std::function<void(BackupService&)>& change,
                             const QString& done);
    // Where the user picks to save a file: empty while a long action runs or
    // when the dialog is cancelled.
    QString pathToSave(const QString& title, const QString& suggestedName,
                       const QString& extension);
    void confirmAndRestore(const QString& database, const std::function<void()>& beforeRestore,
                           const std::function<void()>& onRestoreFailed);
    // Checks, keeps and copies as a job, then puts the file in place.
    void restoreAsJob(const QString& database, const std::function<void()>& onRestoreFailed);
    void wipeAfterBackup(const ResetOpciones& options);
    void toast(const QString& message, bool error = false);

    DatosPageState state_;
    ResetOpciones resetOptions_{true, true, false};
    bool busy_ = false;
    bool twoColumns_ = false;
    bool phone_ = false;
    QList<QWidget*> headerActions_;
    QList<QPointer<QWidget>> busyControls_;
    AppPageHeader* header_ = nullptr;
    QVBoxLayout* page_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    AppScroller* scroller_ = nullptr;
    // The restore card as last built: a restore started from the backups
    // list brings its steps into view.
    QPointer<QWidget> restoreCard_;
    ModuleRefresh* refresh_ = nullptr;
    DatabaseTaskLine* importLine_ = nullptr;
    DatabaseTaskLine* restoreLine_ = nullptr;
    DemoLoadJob* demoJob_ = nullptr;
};
