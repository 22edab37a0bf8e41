/*
 * Checks which automatic backups are surplus, using made-up records and no files on disk. A
 * regular series of backups, newest first, goes through the pruner, and the names left over are
 * compared as sets, so the order of the surplus doesn't matter. Two rules add up: the newest few
 * stay, and so does the newest of each of the last seven days.
 */
#include "backup/backup_pruner.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The last 20-minute step before midnight, so stepping back whole days lands on 23:40 again.
const QDateTime kLast(QDate(2026, 12, 17), QTime(23, 40));

BackupFile autoAt(const QDateTime& modified) {
    return {QStringLiteral("auto-%1.db").arg(modified.toString(QStringLiteral("yyyyMMdd-HHmm"))),
            modified, 1, true};
}

// One automatic backup every 20 minutes over `days` days, newest at kLast.
QList<BackupFile> everyTwentyMinutes(int days) {
    QList<BackupFile> files;
    // Three an hour makes 72 a day: 10 days give 720 files, from 23:40 on the 17th back to 00:00
    // on the 8th.
    for (int i = 0; i < days * 24 * 3; ++i)
        files.append(autoAt(kLast.addSecs(-20 * 60 * i)));
    return files;
}

// The pruner answers with what to remove; this turns it into what stays.
QSet<QString> kept(const QList<BackupFile>& all, int keep) {
    QSet<QString> names;
    for (const BackupFile& f : all)
        names.insert(f.file);
    for (const BackupFile& f : BackupPruner::surplus(all, keep))
        names.remove(f.file);
    return names;
}

// Every day's newest file of everyTwentyMinutes is the one at 23:40.
QSet<QString> newestOfDays(int days) {
    QSet<QString> names;
    for (int d = 0; d < days; ++d) {
        const QDate day = kLast.date().addDays(-d);
        names.insert(autoAt(QDateTime(day, QTime(23, 40))).file);
    }
    return names;
}

}  // namespace

TEST(BackupPrunerTest, KeepsNewestCountPlusNewestOfSevenDays) {
    const QList<BackupFile> files = everyTwentyMinutes(10);
    QSet<QString> expected;
    // Counting back 23 steps of 20 minutes from 23:40 reaches 16:00, so these 24 all fall on the
    // last day.
    for (int i = 0; i < 24; ++i)
        expected.insert(files.at(i).file);
    // Today's newest is already among the 24; six older days add one each.
    expected.unite(newestOfDays(7));
    const QSet<QString> result = kept(files, 24);
    EXPECT_EQ(result, expected);
    EXPECT_EQ(result.size(), 24 + 6);
}

TEST(BackupPrunerTest, KeepZeroLeavesOnlyTheNewestOfEachRecentDay) {
    const QList<BackupFile> files = everyTwentyMinutes(10);
    EXPECT_EQ(kept(files, 0), newestOfDays(7));
}

TEST(BackupPrunerTest, FewerFilesThanKeepRemovesNothing) {
    const QList<BackupFile> files = everyTwentyMinutes(1).mid(0, 5);
    EXPECT_TRUE(BackupPruner::surplus(files, 24).isEmpty());
}

TEST(BackupPrunerTest, ManualAndBeforeRestoreCopiesAreNeverPruned) {
    QList<BackupFile> files = everyTwentyMinutes(10);
    // Sixteen days old and with a keep of 0, both copies fall outside the two rules; what spares
    // them is the false automatic flag.
    const BackupFile manual{QStringLiteral("manual-20261201-1000.db"), kLast.addDays(-16), 1,
                            false};
    const BackupFile safety{QStringLiteral("antes-de-restaurar-20261201-1000.db"),
                            kLast.addDays(-16), 1, false};
    files.append(manual);
    files.append(safety);
    const QSet<QString> result = kept(files, 0);
    EXPECT_TRUE(result.contains(manual.file));
    EXPECT_TRUE(result.contains(safety.file));
}
