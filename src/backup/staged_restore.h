#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QSaveFile;

// A backup made ready to take the company database's place, off the UI
// thread: proven ours on a copy of its own (`RestoreCheck`), the current data
// kept in the backups folder, and the checked copy written beside the
// database, waiting to be put in its place by `commit`. Dropped before that,
// it leaves the database as it was and removes the files it wrote (the safety
// copy stays: it is one more backup).
class StagedRestore {
public:
    // What staging needs of the open company, read on the UI thread.
    struct Plan {
        QString database;
        QString backupsFolder;
        QDateTime moment;
    };

    // The steps the constructor reports, 1 to `kSteps`.
    static constexpr int kSteps = 3;
    // The name of step `step` (1 to `kSteps`) while it runs.
    static QString stepName(int step);

    // Runs every step on this thread, telling `stepDone` each one finished.
    // Throws UserError, saying that nothing changed.
    StagedRestore(const Plan& plan, const QString& backupPath,
                  const std::function<void(int step)>& stepDone = {});
    ~StagedRestore();
    StagedRestore(const StagedRestore&) = delete;
    StagedRestore& operator=(const StagedRestore&) = delete;

    const QString& database() const { return plan_.database; }
    // Puts the checked copy in place of the database in one step; the
    // database's connections must be closed. The reason, empty when it went.
    QString commit();

private:
    void keepSafetyCopy() const;
    void copyBesideDatabase(const QString& checkedFile);

    Plan plan_;
    std::unique_ptr<QSaveFile> beside_;
};
