#include "db/sqlite_db.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

// Work that must follow what a transaction wrote (an activity entry) runs
// once the outermost transaction commits, and never when it rolls back.
TEST(AfterCommit, RunsAtOnceOutsideAndAfterTheCommitInside) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<SqliteDb> db = SqliteDb::open(dir.filePath(QStringLiteral("c.db")));
    QStringList done;
    db->afterCommit([&] { done << QStringLiteral("outside"); });
    EXPECT_EQ(done, QStringList({"outside"}));

    db->transaction([&](AppExec& exec) {
        exec.afterCommit([&] { done << QStringLiteral("first"); });
        exec.afterCommit([&] { done << QStringLiteral("second"); });
        EXPECT_EQ(done.size(), 1) << "nothing runs before the commit";
    });
    EXPECT_EQ(done, QStringList({"outside", "first", "second"}));

    EXPECT_THROW(db->transaction([&](AppExec& exec) {
        exec.afterCommit([&] { done << QStringLiteral("rolled back"); });
        throw std::runtime_error("gives up");
    }),
                 std::runtime_error);
    EXPECT_EQ(done.size(), 3);
}
