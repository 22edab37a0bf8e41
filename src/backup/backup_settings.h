#pragma once

#include <QDateTime>
#include <QString>

// The open company's backup settings and records, kept in its `app_meta`.
class BackupSettings {
public:
    static constexpr int kDefaultEveryMinutes = 20;
    static constexpr int kDefaultKeep = 24;

    // Minutes between automatic backups; 0 or less switches them off. A
    // company that only has the older hourly setting gets it converted once.
    static int everyMinutes();
    static void setEveryMinutes(int minutes);
    static int keepCount();
    static void setKeepCount(int count);
    static QString extraDir();
    static void setExtraDir(const QString& dir);
    static bool hasOffsite();

    static QDateTime lastAutoBackup();
    static void setLastAutoBackup(const QDateTime& moment);
    // Null when the last backup's second copy did not reach the outside folder.
    static QDateTime lastOffsite();
    static void setLastOffsite(const QDateTime& moment);

    // Due when switched on and the interval has passed since the last
    // automatic backup. A last backup "in the future" (the clock was set back)
    // counts as due, or automatic backups would stop until that moment.
    static bool isAutoBackupDue(const QDateTime& now);

private:
    static int wholeNumber(const QString& text, int fallback);
    static QDateTime moment(const QString& key);
    static void setMoment(const QString& key, const QDateTime& moment);
};
