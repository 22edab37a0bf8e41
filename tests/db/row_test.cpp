/*
 * Checks the rows that SqliteDb hands out: the order of their columns, lookup by name, and reading
 * them whole or one at a time through a callback. Each test gets its own fixture, with a new
 * database file holding the codes A, B and C, each with a qty of 1.5. Tests can therefore add or
 * delete rows without disturbing one another.
 */
#include "db/sqlite_db.h"

#include <QTemporaryDir>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

class ResultRows : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp and the test body is skipped, so no test runs with a
        // null db_.
        ASSERT_TRUE(dir_.isValid());
        db_ = SqliteDb::open(dir_.filePath(QStringLiteral("rows.db")));
        db_->execute(QStringLiteral("CREATE TABLE t (code TEXT, qty REAL)"));
        for (const char* code : {"A", "B", "C"})
            db_->insert(QStringLiteral("t"), {{QStringLiteral("code"), QString::fromLatin1(code)},
                                              {QStringLiteral("qty"), 1.5}});
    }

    // Declared before db_ so that it is destroyed after it: the database object goes first, then
    // the directory holding its file.
    QTemporaryDir dir_;
    std::unique_ptr<SqliteDb> db_;
};

}  // namespace

TEST_F(ResultRows, ShareTheirColumnsUntilOneAddsItsOwn) {
    Rows rows = db_->rawQuery(QStringLiteral("SELECT code, qty FROM t ORDER BY code"));
    ASSERT_EQ(rows.size(), 3);
    // Row 0 gains a new column, row 1 overwrites one it already has, and row 2 stays untouched to
    // show that neither change reaches it.
    rows[0].insert(QStringLiteral("extra"), 7);
    rows[1].insert(QStringLiteral("qty"), 2.5);
    EXPECT_EQ(rows[0].columns(), QStringList({"code", "qty", "extra"}));
    EXPECT_EQ(rows[1].columns(), QStringList({"code", "qty"}));
    EXPECT_FALSE(rows[2].contains(QStringLiteral("extra")));
    EXPECT_DOUBLE_EQ(rows[1].toDouble(QStringLiteral("qty")), 2.5);
    EXPECT_DOUBLE_EQ(rows[2].toDouble(QStringLiteral("qty")), 1.5);
    EXPECT_EQ(rows[2].toText(QStringLiteral("code")), "C");
    EXPECT_FALSE(rows[2].value(QStringLiteral("missing")).isValid());
    EXPECT_EQ(rows[2],
              (Row{{QStringLiteral("code"), QStringLiteral("C")}, {QStringLiteral("qty"), 1.5}}));
}

TEST_F(ResultRows, ANameGivenTwiceKeepsItsFirstPlaceAndLastValue) {
    // The statement yields a, qty, a. The second a replaces the value 'A' with 'x' but stays in
    // first place, leaving two columns.
    const Rows rows =
        db_->rawQuery(QStringLiteral("SELECT code AS a, qty, 'x' AS a FROM t WHERE code = 'A'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().columns(), QStringList({"a", "qty"}));
    EXPECT_EQ(rows.first().toText(QStringLiteral("a")), "x");
}

TEST_F(ResultRows, ColumnsAreFoundInAnyOrderOfReading) {
    // Both results hold the same rows in the same order, but code is the first column in one and
    // the second in the other. A position remembered from one result would fetch the wrong column
    // in the other.
    const Rows forward = db_->rawQuery(QStringLiteral("SELECT code, qty FROM t ORDER BY code"));
    const Rows backward = db_->rawQuery(QStringLiteral("SELECT qty, code FROM t ORDER BY code"));
    const struct {
        const char* label;
        QStringList reads;
    } orders[] = {
        {"statement order", {"code", "qty"}},
        {"reversed", {"qty", "code"}},
        {"the same twice", {"qty", "qty", "code", "code"}},
        {"a missing one between", {"code", "missing", "qty"}},
    };
    for (const auto& order : orders) {
        for (qsizetype i = 0; i < forward.size(); ++i) {
            // Reading one result and then the other, whose columns stand the other way round.
            for (const Rows* rows : {&forward, &backward}) {
                for (const QString& column : order.reads) {
                    const QVariant value = rows->at(i).value(column);
                    // Sorting by code puts the letters in step with the index: i = 1 expects 'A' +
                    // 1, which is B.
                    if (column == QStringLiteral("code"))
                        EXPECT_EQ(value.toString(), QString(QChar(char16_t(u'A' + i))))
                            << order.label;
                    else if (column == QStringLiteral("qty"))
                        EXPECT_DOUBLE_EQ(value.toDouble(), 1.5) << order.label;
                    else
                        EXPECT_FALSE(value.isValid()) << order.label;
                }
            }
        }
    }
}

TEST_F(ResultRows, HandedOneAtATimeTheyAreTheRowsOfTheWholeResult) {
    // Repeated texts, texts of one length that differ, an empty text and a NULL.
    for (const char* code : {"A", "AB", "BA", "BA", "", "A"})
        db_->insert(QStringLiteral("t"), {{QStringLiteral("code"), QString::fromLatin1(code)}});
    // No code is given and the column has no default, so it is stored as NULL.
    db_->insert(QStringLiteral("t"), {{QStringLiteral("qty"), 3.0}});
    // Nothing has been deleted, so rowid order is insertion order: the three rows from SetUp, then
    // the six texts, then the NULL.
    const QString sql = QStringLiteral("SELECT code, qty FROM t ORDER BY rowid");
    const Rows whole = db_->rawQuery(sql);
    Rows outside;
    db_->eachRow(sql, {}, [&outside](const Row& row) { outside << row; });
    Rows inside;
    // The same statement runs again through the transaction's AppExec, which must deliver the same
    // rows as the database object does.
    db_->transaction([&](AppExec& exec) {
        exec.eachRow(sql, {}, [&inside](const Row& row) { inside << row; });
    });
    EXPECT_EQ(outside, whole);
    EXPECT_EQ(inside, whole);
    QStringList codes;
    for (const Row& row : whole)
        codes << row.toText(QStringLiteral("code"), QStringLiteral("(null)"));
    // The second argument of toText shows up only for the NULL; the empty text stays empty.
    EXPECT_EQ(codes, QStringList({"A", "B", "C", "A", "AB", "BA", "BA", "", "A", "(null)"}));
    // Index 7 is the empty text, after three rows from SetUp and A, AB, BA, BA. QString's ==
    // treats null and empty as equal, so the list comparison above can't tell them apart.
    EXPECT_FALSE(whole.at(7).value(QStringLiteral("code")).toString().isNull());
}

TEST_F(ResultRows, AReaderThatFailsLeavesTheDatabaseUsable) {
    int seen = 0;
    EXPECT_THROW(db_->eachRow(QStringLiteral("SELECT code FROM t"), {},
                              [&seen](const Row&) {
                                  // Counted before the throw, so a total of 1 proves that no
                                  // further row was delivered after the exception.
                                  ++seen;
                                  throw std::runtime_error("stop");
                              }),
                 std::runtime_error);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(db_->rawQuery(QStringLiteral("SELECT code FROM t")).size(), 3);
    // A write follows the read, to show that the abandoned reading blocks neither.
    db_->transaction([](AppExec& exec) { exec.execute(QStringLiteral("DELETE FROM t")); });
    EXPECT_TRUE(db_->rawQuery(QStringLiteral("SELECT code FROM t")).isEmpty());
}
