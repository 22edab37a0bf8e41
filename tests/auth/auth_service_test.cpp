/*
 * Drives sign-in by PIN against a temporary company with a clock the tests move by hand, so lock
 * times are exact and no test has to wait. A failed PIN raises a count kept in the shared
 * AuthService, that count sets the length of the lock, and a good sign-in returns it to 0. The
 * last test measures cost instead, counting digest checks to see how far down the user list a
 * sign-in goes.
 */
#include "auth/auth_service.h"

#include "core/pin_digest.h"
#include "data/company/activity_repository.h"
#include "data/people/user_repository.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/numbered_cashiers.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AuthServiceTest : public ::testing::Test {
protected:
    qint64 sessionEntries() {
        return company.db()
            .rawQuery("SELECT COUNT(*) AS n FROM activity_log WHERE kind = 'session'")
            .first()
            .toInt("n");
    }

    TempCompany company;
    AuthService& auth = AuthService::instance();
    FixedClock clock{QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
};

}  // namespace

TEST_F(AuthServiceTest, FactoryPinSignsInTheAdministrator) {
    const auto user = auth.loginConPin("5820");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name, "Administrador");
    EXPECT_TRUE(auth.isAdmin());
    EXPECT_TRUE(auth.can("view_reports"));
    const auto log = ActivityRepository().recent(std::nullopt, "session", "", std::nullopt);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].description, "Entró al sistema");
    EXPECT_EQ(log[0].userName, "Administrador");

    auth.logout();
    EXPECT_FALSE(auth.currentUser());
    EXPECT_FALSE(auth.can("view_reports"));
    EXPECT_EQ(ActivityRepository().recent(std::nullopt, "", "", std::nullopt)[0].description,
              "Cerró sesión");
}

TEST_F(AuthServiceTest, LockoutGrowsFromTheFifthFailureUpTo300Seconds) {
    // From the fifth failure the lock is 30 seconds times (attempt - 4), capped at 300: attempt 6
    // gives 60, 13 gives 270, 14 gives 300, and 20 would give 480 but stays at 300. Rows must
    // ascend, as the attempt counter carries on from one to the next.
    const struct {
        int attempt;
        int lockSeconds;  // 0: no lock
    } expected[] = {{1, 0},  {2, 0},    {3, 0},    {4, 0},   {5, 30},
                    {6, 60}, {13, 270}, {14, 300}, {20, 300}};
    int attempt = 0;
    for (const auto& step : expected) {
        while (attempt < step.attempt) {
            clock.advance(1000);  // every earlier lock has run out
            EXPECT_FALSE(auth.loginConPin("0000"));
            ++attempt;
        }
        const auto wait = auth.espera();
        if (step.lockSeconds == 0)
            EXPECT_FALSE(wait) << "attempt " << step.attempt;
        else
            EXPECT_EQ(wait->count(), step.lockSeconds * 1000) << "attempt " << step.attempt;
    }
}

TEST_F(AuthServiceTest, WhileLockedEvenTheRightPinIsNotTriedNorLogged) {
    for (int i = 0; i < 5; ++i)
        auth.loginConPin("0000");
    // Taken after the five failures, so a later rise would have to come from the attempt made
    // under the lock.
    const qint64 logged = sessionEntries();
    EXPECT_FALSE(auth.loginConPin("5820"));
    EXPECT_EQ(auth.failedAttempts(), 5);
    EXPECT_EQ(sessionEntries(), logged);

    // The fifth failure locked for 30 seconds. After 29, one whole second is left and the lock
    // holds; 500 ms later, half a second is left and it doesn't.
    clock.advance(29);
    EXPECT_TRUE(auth.espera());
    clock.set(clock.now().addMSecs(500));
    EXPECT_FALSE(auth.espera()) << "less than one whole second left opens sign-in";
    EXPECT_TRUE(auth.loginConPin("5820"));
    EXPECT_EQ(auth.failedAttempts(), 0);
}

// A good sign-in clears the count but a sign-out doesn't, so signing out is no way to put off the
// lock.
TEST_F(AuthServiceTest, FailuresSurviveSignOut) {
    auth.loginConPin("0000");
    auth.loginConPin("0000");
    auth.logout();
    EXPECT_EQ(auth.failedAttempts(), 2);
}

TEST_F(AuthServiceTest, PrincipalAdministratorThenCashierWinsASharedPin) {
    AppDb& db = company.db();
    db.insert("users",
              {{"name", "Otro Admin"}, {"username", "otro"}, {"pin", "1111"}, {"role", "admin"}});
    db.insert("users",
              {{"name", "Cajera"}, {"username", "caja"}, {"pin", "1111"}, {"role", "cajero"}});
    // The cashier wins although the other administrator was inserted first, so insertion order
    // doesn't decide.
    EXPECT_EQ(auth.loginConPin("1111")->name, "Cajera");
    db.execute("UPDATE users SET pin = '5820' WHERE username = 'caja'");
    db.execute("UPDATE users SET pin = '5820' WHERE username = 'otro'");
    EXPECT_EQ(auth.loginConPin("5820")->name, "Administrador");
}

// Sign-in checks the digests in the order it tries the users (the owner
// first), in rounds side by side: the rounds up to the user's are checked and
// none after it, on the file as on a register.
ON_BOTH_EXECUTORS(SignInWithManyUsers);

// There are 30 users, the owner plus 29 cashiers, and Cajero 12 has index 12. With a width of 4
// that index falls in the fourth round, so 16 digests are checked; with 5 it falls in the third,
// so 15.
TEST_P(SignInWithManyUsers, ChecksTheDigestsUpToTheUsersRoundAndNoMore) {
    TempCompany company;
    AuthService& auth = AuthService::instance();
    auth.resetForTesting();
    addNumberedCashiers(29);
    const qsizetype width =
        std::min<qsizetype>(QThread::idealThreadCount(), PinDigest::kSideBySide);
    const auto checksToSignIn = [&auth](const QString& pin, const QString& name) {
        // digestChecks() is a running total, so the cost of one sign-in is the difference around
        // it.
        const quint64 before = PinDigest::digestChecks();
        const std::optional<AppUser> user = auth.loginConPin(pin);
        const quint64 checks = PinDigest::digestChecks() - before;
        EXPECT_EQ(user ? user->name : QString(), name) << pin.toStdString();
        auth.logout();
        return checks;
    };
    EXPECT_EQ(checksToSignIn(QStringLiteral("5820"), QStringLiteral("Administrador")),
              quint64(width))
        << "the owner signs in after one round";
    // Cajero 12 is the 13th user tried.
    EXPECT_EQ(checksToSignIn(QStringLiteral("100012"), QStringLiteral("Cajero 12")),
              quint64(std::min<qsizetype>(30, (12 / width + 1) * width)));
    EXPECT_EQ(checksToSignIn(QStringLiteral("99999999"), QString()), quint64(30))
        << "a PIN of nobody is tried against every user";
}
