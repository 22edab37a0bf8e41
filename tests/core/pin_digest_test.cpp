/*
 * Tests how a PIN is turned into a stored record, how a typed PIN is compared with one, and how a
 * list of records is searched. Stored values may be Argon2id digests or plain PINs, and both kinds
 * are mixed in the search tests. The last test reads the running count of digest checks to see how
 * much work a search did.
 */
#include "core/pin_digest.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

TEST(PinDigest, DigestRecordMatchesOnlyItsPin) {
    const QString record = PinDigest::make(QStringLiteral("5820"));
    EXPECT_TRUE(record.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(PinDigest::isDigest(record));
    EXPECT_FALSE(record.contains(QStringLiteral("5820")));
    EXPECT_TRUE(PinDigest::matches(QStringLiteral("5820"), record));
    EXPECT_FALSE(PinDigest::matches(QStringLiteral("5821"), record));
    // An empty PIN matches neither a digest nor, as a later test shows, an empty stored value.
    EXPECT_FALSE(PinDigest::matches(QString(), record));
}

TEST(PinDigest, SamePinGetsDifferentSalts) {
    const QString a = PinDigest::make(QStringLiteral("1234"));
    const QString b = PinDigest::make(QStringLiteral("1234"));
    // Records of the same PIN differ, so they cannot be compared as text; matches() has to be
    // used.
    EXPECT_NE(a, b);
    EXPECT_TRUE(PinDigest::matches(QStringLiteral("1234"), a));
    EXPECT_TRUE(PinDigest::matches(QStringLiteral("1234"), b));
}

TEST(PinDigest, PlainPinOfOlderDatabasesIsAccepted) {
    EXPECT_FALSE(PinDigest::isDigest(QStringLiteral("5820")));
    EXPECT_TRUE(PinDigest::matches(QStringLiteral("5820"), QStringLiteral("5820")));
    EXPECT_FALSE(PinDigest::matches(QStringLiteral("582"), QStringLiteral("5820")));
    EXPECT_FALSE(PinDigest::matches(QString(), QString()));
}

TEST(PinDigest, MalformedRecordMatchesNothing) {
    EXPECT_FALSE(PinDigest::matches(QStringLiteral("5820"), QStringLiteral("$argon2id$broken")));
    // The typed text equals the stored text, yet must not match: a value with the digest prefix is
    // not compared as a plain PIN.
    EXPECT_FALSE(
        PinDigest::matches(QStringLiteral("$argon2id$broken"), QStringLiteral("$argon2id$broken")));
}

// The answer is the lowest position that matches, however the workers share
// the list, and none when nothing does.
TEST(PinDigest, FirstMatchIsTheLowestMatchingPosition) {
    const QString digest = PinDigest::make(QStringLiteral("5820"));
    struct Case {
        QList<qsizetype> matchingAt;
        std::optional<qsizetype> expected;
    };
    // The positions 17, 3, 38 are out of order on purpose, as the answer must be 3 whichever is
    // written first.
    const QList<Case> cases = {
        {{}, std::nullopt}, {{0}, 0}, {{39}, 39}, {{5, 30}, 5}, {{17, 3, 38}, 3},
    };
    for (const Case& c : cases) {
        QStringList stored;
        // Digests at 0, 7, 14 and so on sit among plain PINs from 1001 to 1039, and none of them
        // is 5820.
        for (qsizetype i = 0; i < 40; ++i)
            stored << (i % 7 == 0 ? PinDigest::make(QString::number(1000 + i))
                                  : QString::number(1000 + i));
        // Even positions get the digest and odd ones the plain PIN, so for 5 and 30 a plain match
        // has to win over a later digest.
        for (const qsizetype at : c.matchingAt)
            stored[at] = at % 2 == 0 ? digest : QStringLiteral("5820");
        EXPECT_EQ(PinDigest::firstMatch(QStringLiteral("5820"), stored), c.expected);
    }
    EXPECT_EQ(PinDigest::firstMatch(QStringLiteral("5820"), {}), std::nullopt);
}

// The rounds up to the one with the match are checked, no more; a PIN that
// matches nobody checks every digest.
TEST(PinDigest, FirstMatchChecksNoRoundAfterTheMatch) {
    constexpr qsizetype kUsers = 30;
    // The number of records checked in one round, limited by the processor's threads and by
    // kSideBySide, so the expected counts below depend on the machine.
    const qsizetype width = std::min<qsizetype>(QThread::idealThreadCount(), PinDigest::kSideBySide);
    QStringList stored;
    for (qsizetype i = 0; i < kUsers; ++i)
        stored << PinDigest::make(QString::number(100000 + i));
    const auto checksOf = [&stored](const QString& pin, std::optional<qsizetype> expected) {
        // The counter is never reset here, so the work of one search is the difference before and
        // after it.
        const quint64 before = PinDigest::digestChecks();
        EXPECT_EQ(PinDigest::firstMatch(pin, stored), expected) << pin.toStdString();
        return PinDigest::digestChecks() - before;
    };
    for (const qsizetype at : {qsizetype(0), qsizetype(9), kUsers - 1}) {
        // Rounds the position up to the end of its round. With a width of 4, a match at 9 costs 12
        // checks, and one at 29 would give 32 but is capped at the 30 records.
        const qsizetype roundsEnd = std::min(kUsers, (at / width + 1) * width);
        EXPECT_EQ(checksOf(QString::number(100000 + at), at), quint64(roundsEnd)) << "match at " << at;
    }
    EXPECT_EQ(checksOf(QStringLiteral("99999999"), std::nullopt), quint64(kUsers));
    // The plain PIN takes one place in the first round, so only the other width - 1 places hold
    // digests to check.
    stored.prepend(QStringLiteral("5820"));
    EXPECT_EQ(checksOf(QStringLiteral("5820"), 0), quint64(width - 1))
        << "a plain PIN is no digest check";
}
