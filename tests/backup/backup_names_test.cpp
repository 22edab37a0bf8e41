/*
 * Checks how backup files are named and how their sizes are shown. The name tests use fixed
 * moments and real empty files in a temporary folder, because the next free name depends on what
 * is already on disk.
 */
#include "backup/backup_names.h"
#include "backup/backup_file.h"
#include "support/fixed_clock.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDateTime kMoment(QDate(2026, 12, 17), QTime(8, 5, 42));

// Returns void because ASSERT_TRUE leaves a function with a bare return; a failure here ends the
// helper, not the test that called it.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(BackupNamesTest, SameMinuteGetsTheNextFreeNumber) {
    QTemporaryDir dir;
    // Asks again at each call, so the answer follows the files touched in between.
    const auto name = [&] {
        return QFileInfo(BackupNames::freePath(dir.path(), QStringLiteral("auto"), kMoment))
            .fileName();
    };
    EXPECT_EQ(name(), QStringLiteral("auto-20261217-0805.db"));
    touch(dir.filePath(QStringLiteral("auto-20261217-0805.db")));
    EXPECT_EQ(name(), QStringLiteral("auto-20261217-0805-2.db"));
    touch(dir.filePath(QStringLiteral("auto-20261217-0805-2.db")));
    EXPECT_EQ(name(), QStringLiteral("auto-20261217-0805-3.db"));
    // Another kind at the same minute does not collide.
    EXPECT_EQ(
        QFileInfo(BackupNames::freePath(dir.path(), QStringLiteral("manual"), kMoment)).fileName(),
        QStringLiteral("manual-20261217-0805.db"));
}

TEST(BackupNamesTest, OnlyAutoPrefixCountsAsAutomatic) {
    EXPECT_TRUE(BackupNames::isAutomatic(QStringLiteral("auto-20261217-0805.db")));
    EXPECT_TRUE(BackupNames::isAutomatic(QStringLiteral("auto-x.txt")));
    EXPECT_FALSE(BackupNames::isAutomatic(QStringLiteral("manual-20261217-0805.db")));
    // Begins with the same four letters but lacks the hyphen, which is part of the prefix. The
    // extension plays no part, as auto-x.txt shows.
    EXPECT_FALSE(BackupNames::isAutomatic(QStringLiteral("automatico.db")));
}

TEST(BackupNamesTest, SuggestedNamesCarryTheStampOfTheMinute) {
    // The last second of a year: rounding instead of cutting would give 20270101-0000.
    const FixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(BackupNames::suggestedName(), "Tavrin-respaldo-20261231-2359.db");
    EXPECT_EQ(BackupNames::suggestedMigrationName(), "Tavrin-mudanza-20261231-2359.tavrin");
}

TEST(BackupNamesTest, SizeTexts) {
    // Kilobytes are rounded to whole numbers, so 1536 / 1024 = 1.5 gives "2 KB". The unit is
    // chosen before rounding: 1048575 is one byte short of a megabyte and reads "1024 KB".
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {{0, "0 B"},           {1023, "1023 B"},    {1024, "1 KB"},     {1536, "2 KB"},
                 {1048575, "1024 KB"}, {1048576, "1.0 MB"}, {1572864, "1.5 MB"}};
    for (const auto& c : cases)
        EXPECT_EQ(BackupFile::sizeText(c.bytes), QLatin1String(c.text)) << c.bytes;
}
