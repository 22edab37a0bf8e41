#include "lan_fixture.h"

#include "net/lan_operations.h"
#include "net/lan_rows_writer.h"
#include "support/process_memory.h"

#include <gtest/gtest.h>

// A register may ask for more than the principal should send at once: the
// principal refuses it with a sentence before building it, stays small while
// it does, and answers the next request.

namespace {

using Json = LanCodec::Json;

constexpr qint64 kMemoryCeilingMiB = 400;

// A text of 256 MiB: a megabyte of x with each x made 256 y.
const QString kTextOf256MiB =
    QStringLiteral("replace(printf('%.*c', 1048576, 'x'), 'x', printf('%.*c', 256, 'y'))");

// `rows` rows of one value each, made by `value` (SQL over the row's number n).
QString generated(int rows, const char* value) {
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
               "WHERE i < %1) SELECT %2 AS v FROM n")
        .arg(rows)
        .arg(QLatin1String(value));
}

class LanReplyLimit : public LanFixture {
protected:
    void expectStillAnswering(const std::string& label) const {
        EXPECT_EQ(remote()
                      ->rawQuery(QStringLiteral("SELECT 1 AS one"))
                      .first()
                      .toInt(QStringLiteral("one")),
                  1)
            << label;
    }
};

}  // namespace

TEST_F(LanReplyLimit, AReplyOverTheLimitIsRefusedBeforeItIsBuilt) {
    const struct {
        const char* label;
        QString sql;
    } cases[] = {
        {"a byte string of 256 MiB", QStringLiteral("SELECT zeroblob(268435456) AS v")},
        {"a text of 256 MiB", QStringLiteral("SELECT %1 AS v").arg(kTextOf256MiB)},
        {"a text just under 64 MiB", QStringLiteral("SELECT printf('%.*c', 67108860, 'x') AS v")},
        {"20 texts of 16 MiB", generated(20, "printf('%.*c', 16777216, 'x')")},
        {"20 byte strings of 16 MiB", generated(20, "zeroblob(16777216)")},
        {"a million rows of 100 bytes", generated(1000000, "printf('%.*c', 100, 'x')")},
    };
    for (const auto& c : cases) {
        for (const bool inTransaction : {false, true}) {
            const std::string label =
                std::string(c.label) + (inTransaction ? " in a transaction" : "");
            const auto db = remote();
            ProcessMemory::resetPeak();
            const QString failure = failureOf([&] {
                if (!inTransaction) {
                    db->rawQuery(c.sql);
                    return;
                }
                db->transaction([&](AppExec& exec) { exec.rawQuery(c.sql); });
            });
            EXPECT_EQ(failure, LanRowsWriter::tooLargeSentence()) << label;
            EXPECT_LT(ProcessMemory::peakMiB(), kMemoryCeilingMiB) << label;
            expectStillAnswering(label);
        }
    }
}

TEST_F(LanReplyLimit, PrintfPastTheValueLimitAnswersNullWithoutBuildingIt) {
    // SQLite's printf gives NULL for a text longer than the connection allows.
    ProcessMemory::resetPeak();
    const Rows rows =
        remote()->rawQuery(QStringLiteral("SELECT printf('%.*c', 268435456, 'x') AS v, 1 AS n"));
    EXPECT_LT(ProcessMemory::peakMiB(), kMemoryCeilingMiB);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().value(QStringLiteral("v")).isNull());
    EXPECT_EQ(rows.first().toInt(QStringLiteral("n")), 1);
}

TEST_F(LanReplyLimit, RowsAsObjectsAreHeldToTheSameLimit) {
    // A register that does not ask for arrays gets rows as objects, which
    // repeat every column's name.
    const Json request = {{"op", "rawQuery"},
                          {"sql", generated(20, "printf('%.*c', 16777216, 'x')").toStdString()}};
    ProcessMemory::resetPeak();
    const auto reply = post(request.dump());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 500);
    EXPECT_EQ(Json::parse(reply->body)["error"], LanRowsWriter::tooLargeSentence().toStdString());
    EXPECT_LT(ProcessMemory::peakMiB(), kMemoryCeilingMiB);
    expectStillAnswering("after rows as objects");
}

TEST_F(LanReplyLimit, AWriteThatWouldMakeAValueOverTheLimitChangesNothing) {
    const auto db = remote();
    db->insert(QStringLiteral("products"),
               {{QStringLiteral("code"), QStringLiteral("A1")}, {QStringLiteral("name"), "a"}});
    ProcessMemory::resetPeak();
    EXPECT_EQ(failureOf([&] {
                  db->rawUpdate(QStringLiteral("UPDATE products SET name = %1").arg(kTextOf256MiB));
              }),
              LanOperations::tooLargeValueSentence());
    EXPECT_LT(ProcessMemory::peakMiB(), kMemoryCeilingMiB);
    EXPECT_EQ(count(QStringLiteral("products"), QStringLiteral("name = 'a'")), 1);
}

TEST_F(LanReplyLimit, ARowSetUnderTheLimitIsAnsweredWhole) {
    const Rows rows = remote()->rawQuery(generated(2000, "printf('%.*c', 1000, 'x') || i"));
    ASSERT_EQ(rows.size(), 2000);
    EXPECT_EQ(rows.last().toText(QStringLiteral("v")), QString(1000, QLatin1Char('x')) + "2000");
}
