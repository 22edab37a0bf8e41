#pragma once

#include "backup/backup_file.h"
#include "data/company/reset_service.h"
#include "ui/shared/theme/app_theme.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the status banner of the data page says.
struct DatosBanner {
    enum class Action { none, backupNow, pickFolder };

    AppColorRole role = AppColorRole::teal;
    QString icon;
    QString title;
    QString text;
    Action action = Action::none;
};

// One figure tile of the data page.
struct DatosTile {
    QString icon;
    QString label;
    QString value;
    QString caption;
    AppColorRole role = AppColorRole::accent;
};

// The figures of the data page as read from the backup service, and every
// text the page derives from them. Holds no widget, so tests can read it.
class DatosPageState {
public:
    static constexpr int kListedBackups = 20;
    static inline const QList<int> kEveryChoices{0, 20, 60, 180, 480, 1440};
    static inline const QList<int> kKeepChoices{12, 24, 48, 96};

    // Reads the backups and their settings again.
    void loadInfo();

    const QList<BackupFile>& backups() const { return backups_; }
    int everyMinutes() const { return everyMinutes_; }
    int keepCount() const { return keepCount_; }
    const QString& extraDir() const { return extraDir_; }
    bool remote() const { return remote_; }

    // 9999 without backups, else the whole days since the newest one.
    int daysSinceBackup(const QDateTime& now) const;
    int automaticCount() const;
    qint64 totalBytes() const;

    DatosBanner banner(const QDateTime& now) const;
    QList<DatosTile> tiles(const QDateTime& now) const;

    static QString everyLabel(int minutes);
    static QString totalSizeText(qint64 bytes);
    // "dd/MM/yyyy HH:mm", as every date of the page.
    static QString timeText(const QDateTime& time);
    static QString fileCount(int count);
    static QString resetConfirmation(const ResetOpciones& opciones);
    // The success message after a wipe, from what there was before it.
    static QString resetReport(const ResetResultado& before);

private:
    QList<BackupFile> backups_;
    QDateTime lastAuto_;
    int everyMinutes_ = 20;
    int keepCount_ = 24;
    QString extraDir_;
    bool remote_ = false;
};
