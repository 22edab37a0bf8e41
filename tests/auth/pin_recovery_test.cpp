/*
 * Tests PIN recovery: a signed code tied to an installation id and a date is verified,
 * administrators are listed, and one is given a new PIN. Each test generates its own key pair and
 * installs the public half, so codes made by signer can verify. verify() shares its failure count
 * and lock with sign-in through AuthService, so that service is reset before and after each test.
 */
#include "auth/pin_recovery.h"

#include "auth/auth_service.h"
#include "core/global_store.h"
#include "core/installation_id.h"
#include "data/people/user_repository.h"
#include "data/people/user_rule_exception.h"
#include "db/app_exec.h"
#include "recovery/recovery_key_pair.h"
#include "support/fixed_clock.h"
#include "support/message_of.h"
#include "support/temp_company.h"
#include "support/test_users.h"

#include <gtest/gtest.h>

namespace {

class PinRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        AuthService::instance().resetForTesting();
        PinRecovery::setPublicKeyForTesting(signer.publicKeyBase64());
    }
    void TearDown() override {
        // Takes the test key out again; left in place, it would carry over into later tests.
        PinRecovery::setPublicKeyForTesting(std::nullopt);
        AuthService::instance().resetForTesting();
    }
    QString todaysCode() const { return signer.code(InstallationId::get(), clock.now().date()); }
    // Whole rows in id order: first() is the owner and last() the user added most recently, and
    // comparing two results covers every column.
    Rows usersTable() { return company.db().rawQuery("SELECT * FROM users ORDER BY id"); }

    // The last second of a month: codes for the next day and month are still good.
    FixedClock clock{QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))};
    TempCompany company;
    RecoveryKeyPair signer = RecoveryKeyPair::generate();
};

}  // namespace

TEST_F(PinRecoveryTest, InstallationIdIsDrawnOnceAndKept) {
    const QString id = InstallationId::get();
    EXPECT_EQ(id.size(), 14);
    // Unloading and loading the store stands in for a restart, so the id has to come from what was
    // saved, not from memory.
    GlobalStore::unload();
    GlobalStore::load();
    EXPECT_EQ(InstallationId::get(), id) << "the same id in the next run";
}

TEST_F(PinRecoveryTest, TodaysCodeForThisInstallationVerifies) {
    EXPECT_TRUE(PinRecovery::verify(todaysCode()));
    const QString id = InstallationId::get();
    // With the clock at 31 December 2026, a code for 1 January is one day ahead and accepted; one
    // for 2 January is two ahead and refused.
    EXPECT_TRUE(PinRecovery::verify(signer.code(id, QDate(2027, 1, 1)))) << "tomorrow's";
    EXPECT_FALSE(PinRecovery::verify(signer.code(id, QDate(2027, 1, 2))));
    EXPECT_FALSE(PinRecovery::verify(signer.code(QStringLiteral("OTRA-PC"), clock.now().date())));
}

TEST_F(PinRecoveryTest, RefusedCodesCountTowardTheSignInLockout) {
    AuthService& auth = AuthService::instance();
    for (int attempt = 1; attempt <= AuthService::kFreeAttempts; ++attempt)
        EXPECT_FALSE(PinRecovery::verify(QStringLiteral("AAAA")));
    EXPECT_FALSE(auth.espera()) << "four failures set no lock";
    EXPECT_FALSE(PinRecovery::verify(QStringLiteral("AAAA")));
    ASSERT_TRUE(auth.espera()) << "the fifth locks, as at sign-in";
    EXPECT_FALSE(PinRecovery::verify(todaysCode())) << "a good code waits for the lock too";
    EXPECT_EQ(auth.failedAttempts(), 5) << "an attempt while locked is not counted";

    // The fifth failure locks for 30 seconds, so 31 is past it; the good code then also clears the
    // count.
    clock.advance(31);
    EXPECT_TRUE(PinRecovery::verify(todaysCode()));
    EXPECT_EQ(auth.failedAttempts(), 0);
}

TEST_F(PinRecoveryTest, AdminsAreTheAdministratorsByName) {
    addTestUser("Zoila", AppUser::kAdmin, "111111");
    addTestUser("Bertha", AppUser::kCajero, "222222");
    addTestUser("Aníbal", AppUser::kAdmin, "333333");
    QStringList names;
    for (const AppUser& admin : PinRecovery::admins())
        names << admin.name;
    // Bertha is left out as a cashier, and the rest come by name, not in the order added, which
    // was Zoila before Aníbal.
    EXPECT_EQ(names, QStringList({"Administrador", "Aníbal", "Zoila"}));
}

TEST_F(PinRecoveryTest, SetPinGivesThePrincipalANewPinAndTouchesNothingElse) {
    const qint64 cashier = addTestUser("Bertha", AppUser::kCajero, "222222");
    const Rows before = usersTable();
    const qint64 owner = before.first().toInt("id");

    EXPECT_EQ(messageOf<UserRuleException>([&] { PinRecovery::setPin(owner, "222222"); }),
              "Ese PIN ya lo usa Bertha. Como se entra sólo con el PIN, el sistema no podría "
              "distinguirlos: las ventas y la caja quedarían a nombre de uno solo.");
    EXPECT_EQ(usersTable(), before) << "nothing written on a refusal";

    PinRecovery::setPin(owner, "4321");
    const Rows after = usersTable();
    EXPECT_TRUE(UserRepository().authenticate(owner, "4321"));
    EXPECT_FALSE(UserRepository().authenticate(owner, "5820"));
    EXPECT_FALSE(UserRepository().tienePinDeFabrica());
    EXPECT_TRUE(after.first().toText("pin").startsWith('$')) << "stored as a digest record";
    // pin is missing from this list because it is the column meant to change.
    for (const char* column : {"name", "username", "role", "permissions", "is_owner"})
        EXPECT_EQ(after.first().value(column), before.first().value(column)) << column;
    EXPECT_EQ(after.last(), before.last()) << "the cashier " << cashier << " is untouched";
}
