/*
 * Stores the backup interval, keep count, second folder and last-run times as text entries in the
 * LocalDb singleton's metadata. Nothing is cached here, so each read goes back to LocalDb. Whole
 * numbers are parsed with fallbacks, and times pass through one shared pair of helpers. The due
 * check combines the interval with the last automatic time.
 */
#include "backup/backup_settings.h"

#include "core/date_time_text.h"
#include "data/company/local_db.h"

namespace {
const QString kEveryMinutes = QStringLiteral("backup_every_minutes");
const QString kEveryHours = QStringLiteral("backup_every_hours");
const QString kKeep = QStringLiteral("backup_keep");
const QString kExtraDir = QStringLiteral("backup_extra_dir");
const QString kLastAuto = QStringLiteral("last_auto_backup");
const QString kLastOffsite = QStringLiteral("last_offsite_backup");
constexpr int kMinutesPerHour = 60;
}  // namespace

// Surrounding blanks are ignored. Empty text, "2.5" or a number outside int's range gives the
// fallback, while zero and negatives pass through for the caller to handle.
int BackupSettings::wholeNumber(const QString& text, int fallback) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

int BackupSettings::everyMinutes() {
    LocalDb& db = LocalDb::instance();
    const QString minutes = db.getMeta(kEveryMinutes);
    if (!minutes.isEmpty())
        return wholeNumber(minutes, kDefaultEveryMinutes);
    // An hourly value of "6" becomes 360 minutes, and "0" stays 0, which keeps backups off.
    // Missing or unreadable hours give the default of 20.
    bool ok = false;
    const int hours = db.getMeta(kEveryHours).trimmed().toInt(&ok);
    const int converted = ok ? hours * kMinutesPerHour : kDefaultEveryMinutes;
    // Storing the result makes the next call return early, so this getter writes once and the
    // hourly entry is then no longer consulted.
    setEveryMinutes(converted);
    return converted;
}

void BackupSettings::setEveryMinutes(int minutes) {
    LocalDb::instance().setMeta(kEveryMinutes, QString::number(minutes));
}

int BackupSettings::keepCount() {
    return wholeNumber(LocalDb::instance().getMeta(kKeep), kDefaultKeep);
}

void BackupSettings::setKeepCount(int count) {
    LocalDb::instance().setMeta(kKeep, QString::number(count));
}

QString BackupSettings::extraDir() {
    const QString dir = LocalDb::instance().getMeta(kExtraDir);
    return dir.isNull() ? QStringLiteral("") : dir;
}

void BackupSettings::setExtraDir(const QString& dir) {
    LocalDb::instance().setMeta(kExtraDir, dir);
}

bool BackupSettings::hasOffsite() {
    // A folder made only of blanks counts as none, although extraDir() returns it untrimmed.
    return !extraDir().trimmed().isEmpty();
}

QDateTime BackupSettings::moment(const QString& key) {
    return DateTimeText::parseIsoLocal(LocalDb::instance().getMeta(key));
}

void BackupSettings::setMoment(const QString& key, const QDateTime& moment) {
    LocalDb::instance().setMeta(
        key, moment.isValid() ? DateTimeText::isoLocal(moment) : QStringLiteral(""));
}

QDateTime BackupSettings::lastAutoBackup() {
    return moment(kLastAuto);
}

void BackupSettings::setLastAutoBackup(const QDateTime& moment) {
    setMoment(kLastAuto, moment);
}

QDateTime BackupSettings::lastOffsite() {
    return moment(kLastOffsite);
}

void BackupSettings::setLastOffsite(const QDateTime& moment) {
    setMoment(kLastOffsite, moment);
}

bool BackupSettings::isAutoBackupDue(const QDateTime& now) {
    const int minutes = everyMinutes();
    if (minutes < 1)
        return false;
    const QDateTime last = lastAutoBackup();
    if (!last.isValid() || last > now)
        return true;
    // Widened to 64 bits before multiplying, so a huge interval cannot overflow. With 20 minutes
    // the threshold is 1200 seconds: a backup at 10:00:00 is due again from 10:20:00 exactly.
    return last.secsTo(now) >= qint64{minutes} * 60;
}
