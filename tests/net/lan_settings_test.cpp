/*
 * Checks how the LAN settings pass through GlobalStore and how pairing codes are made and
 * compared. LanSettings keeps its values in static state, so the tests fill or change the store,
 * call load() and then read the values back. reload() plays the part of a restart. Tests that use
 * the store create a TempDataDir first, which must outlive their calls.
 */
#include "net/lan_settings.h"

#include "core/global_store.h"
#include "net/pairing_code.h"
#include "support/temp_data_dir.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The order matters: LanSettings takes its values from GlobalStore, so the store has to be read
// again before it.
void reload() {
    GlobalStore::unload();
    GlobalStore::load();
    LanSettings::load();
}

}  // namespace

TEST(LanSettings, AFirstStartStoresANewCodeAndLaterStartsKeepIt) {
    TempDataDir data;
    LanSettings::load();
    const QString code = LanSettings::token();
    // Three groups of three, without I, O, 0 and 1, which are easily misread.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^[A-HJ-NP-Z2-9]{3}-[A-HJ-NP-Z2-9]{3}-[A-HJ-NP-Z2-9]{3}$"))
                    .match(code)
                    .hasMatch())
        << code.toStdString();
    // The new code is in the store right after load(), without a call to save().
    EXPECT_EQ(GlobalStore::get(QStringLiteral("lan_token")), code);
    reload();
    EXPECT_EQ(LanSettings::token(), code);
}

TEST(LanSettings, StoredValuesAreReadStrictly) {
    TempDataDir data;
    GlobalStore::set(QStringLiteral("lan_port"), QStringLiteral("abc"));
    // Only "1" is shown to turn the setting on. The word "true" has to read as false.
    GlobalStore::set(QStringLiteral("lan_principal"), QStringLiteral("true"));
    LanSettings::load();
    EXPECT_EQ(LanSettings::port(), 7345);
    EXPECT_FALSE(LanSettings::principal());

    GlobalStore::set(QStringLiteral("lan_port"), QStringLiteral("7400"));
    GlobalStore::set(QStringLiteral("lan_principal"), QStringLiteral("1"));
    LanSettings::load();
    EXPECT_EQ(LanSettings::port(), 7400);
    EXPECT_TRUE(LanSettings::principal());
}

TEST(LanSettings, APortNoServerCanOpenIsTheStandardOne) {
    TempDataDir data;
    // 1023 and 65536 lie just outside the range 1024 to 65535. The others are zero, a negative, a
    // very large number and a word.
    for (const char* stored : {"0", "-1", "2147483647", "abc", "1023", "65536"}) {
        GlobalStore::set(QStringLiteral("lan_port"), QString::fromLatin1(stored));
        LanSettings::load();
        EXPECT_EQ(LanSettings::port(), LanSettings::kDefaultPort) << stored;
    }
}

TEST(LanSettings, ThePairingCodeOutlivesADamagedSettingsFile) {
    TempDataDir data;
    LanSettings::load();
    const QString code = LanSettings::token();
    QFile file(GlobalStore::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Replaces the whole file with JSON that breaks off inside a string, so the code has to be
    // recovered from somewhere else.
    file.write(R"({"lan_token":")");
    file.close();
    reload();
    EXPECT_EQ(LanSettings::token(), code);
    // The damage must not pass in silence, even though the code was recovered.
    EXPECT_FALSE(GlobalStore::startupNotice().isNull());
}

TEST(LanSettings, SaveWritesTheThreeKeys) {
    TempDataDir data;
    LanSettings::load();
    LanSettings::setPrincipal(true);
    LanSettings::setToken(QStringLiteral("ABC-DEF-GH2"));
    LanSettings::save();
    reload();
    EXPECT_TRUE(LanSettings::principal());
    EXPECT_EQ(LanSettings::token(), QStringLiteral("ABC-DEF-GH2"));
    // The port was never set here, yet save() writes it too, with its default.
    EXPECT_EQ(GlobalStore::get(QStringLiteral("lan_port")), QStringLiteral("7345"));
    // The static value outlives this test's data directory, so it is put back for the tests that
    // follow.
    LanSettings::setPrincipal(false);
}

TEST(PairingCode, CodesUseEverySymbolAndNoOther) {
    QSet<QChar> seen;
    // 400 codes of nine symbols give 3,600 draws from 32 symbols, about 112 for each if they are
    // equally likely. A symbol missing by chance is practically impossible.
    for (int i = 0; i < 400; ++i) {
        const QString symbols = PairingCode::generate().remove(QLatin1Char('-'));
        for (const QChar symbol : symbols)
            seen.insert(symbol);
    }
    const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    // Comparing the sets for equality catches both a symbol that never appears and one that should
    // not.
    EXPECT_EQ(seen, QSet<QChar>(alphabet.begin(), alphabet.end()));
}

TEST(PairingCode, MatchesExactlyAndNeverAnEmptyCode) {
    EXPECT_TRUE(PairingCode::matches(QStringLiteral("ABC-DEF-GH2"), QStringLiteral("ABC-DEF-GH2")));
    EXPECT_FALSE(
        PairingCode::matches(QStringLiteral("ABC-DEF-GH2"), QStringLiteral("abc-def-gh2")));
    EXPECT_FALSE(PairingCode::matches(QStringLiteral("ABC-DEF-GH2"), QStringLiteral("ABCDEFGH2")));
    EXPECT_FALSE(PairingCode::matches(QStringLiteral("ABC-DEF-GH2"), QString()));
    // Two empty codes are equal as text but must not match, or a principal with no stored code
    // would admit a register that sends none.
    EXPECT_FALSE(PairingCode::matches(QString(), QString()));
}

TEST(LanSettings, LocalAddressesLeaveOutLoopback) {
    // On a machine with no network the list may be empty, and the test then passes without
    // checking an address.
    for (const QString& address : LanSettings::localAddresses()) {
        EXPECT_NE(address, QStringLiteral("127.0.0.1"));
        EXPECT_NE(address, QStringLiteral("::1"));
    }
}
