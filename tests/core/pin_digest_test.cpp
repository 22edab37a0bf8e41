#include "core/pin_digest.h"

#include <gtest/gtest.h>

TEST(PinDigest, DigestRecordMatchesOnlyItsPin) {
    const QString record = PinDigest::make(QStringLiteral("5820"));
    EXPECT_TRUE(record.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(PinDigest::isDigest(record));
    EXPECT_FALSE(record.contains(QStringLiteral("5820")));
    EXPECT_TRUE(PinDigest::matches(QStringLiteral("5820"), record));
    EXPECT_FALSE(PinDigest::matches(QStringLiteral("5821"), record));
    EXPECT_FALSE(PinDigest::matches(QString(), record));
}

TEST(PinDigest, SamePinGetsDifferentSalts) {
    const QString a = PinDigest::make(QStringLiteral("1234"));
    const QString b = PinDigest::make(QStringLiteral("1234"));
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
    const QList<Case> cases = {
        {{}, std::nullopt}, {{0}, 0}, {{39}, 39}, {{5, 30}, 5}, {{17, 3, 38}, 3},
    };
    for (const Case& c : cases) {
        QStringList stored;
        for (qsizetype i = 0; i < 40; ++i)
            stored << (i % 7 == 0 ? PinDigest::make(QString::number(1000 + i))
                                  : QString::number(1000 + i));
        for (const qsizetype at : c.matchingAt)
            stored[at] = at % 2 == 0 ? digest : QStringLiteral("5820");
        EXPECT_EQ(PinDigest::firstMatch(QStringLiteral("5820"), stored), c.expected);
    }
    EXPECT_EQ(PinDigest::firstMatch(QStringLiteral("5820"), {}), std::nullopt);
}
