/*
 * Exercises the sign-in screen from the keypad, the keyboard and the company rows, and the
 * AuthGate that swaps it for the signed-in content. PINs are checked away from the UI thread, so a
 * test submits, waits for the attempt to end, and only then reads loggedIn_, the message or
 * AuthService. Settings, users and companies are prepared before a screen is built, and a change
 * made later is checked on a new screen after closeAllWindows. The tests share the open company's
 * database, the registry and the failed-attempt count through static access.
 */
#include "ui/auth/login_screen.h"

#include "auth/auth_service.h"
#include "core/global_store.h"
#include "core/pin_digest.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "data/people/user_repository.h"
#include "data/settings/pos_settings.h"
#include "db/app_exec.h"
#include "sign_in_fixture.h"
#include "support/fixed_clock.h"
#include "support/numbered_cashiers.h"
#include "ui/auth/auth_gate.h"
#include "ui/auth/pin_dots.h"
#include "ui/auth/pin_keypad.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Asks the keypad for each key by its digit instead of its position, so the same call types the
// right PIN on a shuffled keypad.
void tapKeys(LoginScreen* login, const QString& digits) {
    for (const QChar digit : digits)
        QTest::mouseClick(login->keypad()->digitKey(digit), Qt::LeftButton);
}

// Returns null when no row carries the id. Tests call it again after a switch instead of keeping
// the pointer, so they do not depend on the rows surviving it.
AppTappable* companyRow(LoginScreen* login, const QString& id) {
    for (AppTappable* row : login->findChildren<AppTappable*>()) {
        if (row->property("companyId").toString() == id)
            return row;
    }
    return nullptr;
}

// A sign-in attempt ends once the digests are checked off the UI thread.
void waitForAttempt(LoginScreen* login) {
    // Two ways out are needed: a wrong PIN is seen by the screen no longer being busy, while a
    // right one is accepted as soon as there is a current user, whatever the busy flag says.
    EXPECT_TRUE(
        waitUntil([login] { return !login->isBusy() || AuthService::instance().currentUser(); }));
}

// The header depends on how many companies there are: the short text with one, the question with
// several. An empty result means neither label was found.
QString headerText(LoginScreen* login) {
    for (AppLabel* label : login->findChildren<AppLabel*>()) {
        if (label->text() == "NEGOCIO" || label->text() == "EN QUÉ NEGOCIO ENTRÁS")
            return label->text();
    }
    return {};
}

}  // namespace

TEST_F(SignInTest, KeypadSignsInWithTheFactoryPin) {
    LoginScreen* login = showLogin();
    tapKeys(login, "5820");
    EXPECT_EQ(login->findChild<PinDots*>()->typed(), 4);
    QTest::mouseClick(login->keypad()->submitKey(), Qt::LeftButton);
    EXPECT_TRUE(login->isBusy()) << "the attempt runs while the screen keeps drawing";
    waitForAttempt(login);
    EXPECT_EQ(loggedIn_, 1);
    ASSERT_TRUE(AuthService::instance().currentUser());
    EXPECT_EQ(AuthService::instance().currentUser()->name, "Administrador");
}

TEST_F(SignInTest, KeyboardSignsInAndIgnoresRepeatsAndOtherKeys) {
    LoginScreen* login = showLogin();
    QTest::keyClicks(login, "58a2");
    // The last argument marks the event as an auto-repeat. It is built by hand because keyClick
    // sends only fresh presses.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, "2", true);
    QApplication::sendEvent(login, &repeat);  // a held key adds no digits
    // From "58a2" the letter is dropped, leaving "582"; the repeated 2 would have made it "5822".
    // Backspace then gives "58", and "20" completes the factory PIN.
    EXPECT_EQ(login->typedPin(), "582");
    QTest::keyClick(login, Qt::Key_Backspace);
    QTest::keyClicks(login, "20");
    EXPECT_EQ(login->typedPin(), "5820");
    QTest::keyClick(login, Qt::Key_Enter);
    waitForAttempt(login);
    EXPECT_EQ(loggedIn_, 1);
}

TEST_F(SignInTest, PinLengthAndDots) {
    LoginScreen* login = showLogin();
    auto* dots = login->findChild<PinDots*>();
    // Backspace on an empty PIN must leave it empty.
    login->backspace();
    EXPECT_EQ(login->typedPin(), "");
    tapKeys(login, "12");
    // Four dots are the minimum: two digits still show four, and the row grows only from the fifth
    // digit on.
    EXPECT_EQ(dots->shown(), 4);
    EXPECT_EQ(dots->typed(), 2);
    tapKeys(login, "345");
    EXPECT_EQ(dots->shown(), 5);
    // These bring the total to nine digits, one over the maximum of eight, so the 9 is the one
    // dropped.
    tapKeys(login, "6789");
    EXPECT_EQ(login->typedPin(), "12345678") << "a ninth digit is ignored";
    login->submit();
    waitForAttempt(login);
    EXPECT_EQ(loggedIn_, 0);
    EXPECT_EQ(login->typedPin(), "");
    EXPECT_EQ(login->messageText(), "PIN incorrecto");
    QTest::keyClick(login, Qt::Key_Return);  // empty PIN: nothing happens
    // The count stays at the one failure from the eight-digit PIN, which proves that the empty
    // submit never became an attempt.
    EXPECT_EQ(AuthService::instance().failedAttempts(), 1);
    tapKeys(login, "1");
    EXPECT_EQ(login->messageText(), "") << "a new digit clears the message";
}

TEST_F(SignInTest, FifthWrongPinShowsTheCountdownAndBlocksSubmitting) {
    // The clock stands still unless the test moves it, so all five failures fall on the same
    // instant and the countdown can be checked exactly.
    FixedClock clock(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    LoginScreen* login = showLogin();
    for (int i = 0; i < 5; ++i) {
        tapKeys(login, "1111");
        login->submit();
        waitForAttempt(login);
    }
    EXPECT_EQ(AuthService::instance().failedAttempts(), 5);
    // One and a half seconds into the wait the message says 28, so the part second left over is
    // not rounded up.
    clock.set(clock.now().addMSecs(1500));
    EXPECT_EQ(login->messageText(), "Demasiados intentos. Esperá 28 segundo(s).");
    // The digits are accepted during the countdown and stay typed; the submit after the wait signs
    // in with them without typing the PIN again.
    tapKeys(login, "5820");
    QTest::keyClick(login, Qt::Key_Enter);
    EXPECT_EQ(loggedIn_, 0) << "Enter while the countdown runs does nothing";
    EXPECT_EQ(AuthService::instance().failedAttempts(), 5);
    // With 28 seconds on display, 29 more put the clock past the end of the wait.
    clock.advance(29);
    login->submit();
    waitForAttempt(login);
    EXPECT_EQ(loggedIn_, 1);
}

TEST_F(SignInTest, ShuffledKeypadChangesAfterAFailure) {
    // The setting must be stored and loaded before the screen is built, so that the keypad starts
    // out shuffled.
    LocalDb::instance().setMeta("login_teclado_desordenado", "1");
    PosSettings::load();
    LoginScreen* login = showLogin();
    QStringList orders;
    // Four wrong PINs stay one below the five that start the countdown, so each submit is really
    // checked.
    for (int i = 0; i < 4; ++i) {
        orders << login->keypad()->order().join("");
        tapKeys(login, "1111");
        login->submit();
        waitForAttempt(login);
    }
    orders.removeDuplicates();
    // Two shuffles can come out alike, so the test only asks for more than one distinct order
    // among the four.
    EXPECT_GT(orders.size(), 1);
    QStringList sorted = login->keypad()->order();
    sorted.sort();
    // Sorting proves that a shuffle neither loses nor doubles a digit.
    EXPECT_EQ(sorted.join(""), "0123456789");
}

TEST_F(SignInTest, CompanyRowsSwitchAndTheOpenOneIsInert) {
    LoginScreen* login = showLogin();
    EXPECT_EQ(headerText(login), "NEGOCIO");
    const Company second = CompanyRegistry::create("Bodega Central");
    // The header was read with one company; a new screen is needed to show the list with two.
    closeAllWindows();
    login = showLogin();
    EXPECT_EQ(headerText(login), "EN QUÉ NEGOCIO ENTRÁS");
    EXPECT_FALSE(companyRow(login, "principal")->isTappable());
    QTest::mouseClick(companyRow(login, second.id), Qt::LeftButton);
    // Read straight after the click: the switch is complete by the time the click returns, and
    // only the rows are given time to refresh.
    EXPECT_EQ(CompanyRegistry::current().id, second.id);
    EXPECT_EQ(LocalDb::instance()
                  .database()
                  .rawQuery("SELECT COUNT(*) AS n FROM products")
                  .first()
                  .toInt("n"),
              0);
    EXPECT_FALSE(login->isBusy());
    QTest::qWait(10);
    EXPECT_FALSE(companyRow(login, second.id)->isTappable());
    EXPECT_TRUE(companyRow(login, "principal")->isTappable());
}

TEST_F(SignInTest, ABrokenCompanyLeavesTheOpenOneOpenAndChecked) {
    const Company broken = CompanyRegistry::create("Archivo Roto");
    // Creating the company does not guarantee that its folder exists, and QFile does not create
    // folders.
    QDir().mkpath(QFileInfo(broken.dbPath).absolutePath());
    QFile junk(broken.dbPath);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A file full of the same letter has no valid database header, so opening it fails instead of
    // giving an empty company.
    junk.write(QByteArray(4096, 'x'));
    // Closing flushes the bytes, so the junk is on disk before the screen tries to open it.
    junk.close();
    LoginScreen* login = showLogin();
    QTest::mouseClick(companyRow(login, broken.id), Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_FALSE(login->isBusy());
    EXPECT_EQ(CompanyRegistry::current().id, "principal");
    EXPECT_FALSE(companyRow(login, "principal")->isTappable()) << "still the checked one";
    EXPECT_TRUE(companyRow(login, broken.id)->isTappable());
    tapKeys(login, "5820");
    login->submit();
    waitForAttempt(login);
    EXPECT_EQ(loggedIn_, 1) << "the open company still signs in";
}

TEST_F(SignInTest, FactoryNoticeFollowsTheAdministratorsPin) {
    LoginScreen* login = showLogin();
    EXPECT_TRUE(login->showsFactoryNotice());
    // The recovery link stays hidden while the factory PIN still works, since that PIN is then a
    // way in.
    EXPECT_FALSE(login->findChild<QPushButton*>("RecoverPin")->isVisible());
    UserRepository users;
    AppUser owner = users.all().last();
    owner.pin = "2468";
    users.update(owner, owner.id);
    closeAllWindows();
    login = showLogin();
    EXPECT_FALSE(login->showsFactoryNotice());
}

// The sign-in is announced and the screen reports it too: the shell, which
// reads its start page's figures, is built once.
TEST_F(SignInTest, SigningInThroughTheGateBuildsTheShellOnce) {
    // Signing in reaches the gate by two routes, so a gate that acted on both would count two
    // here.
    int built = 0;
    auto* gate = new AuthGate([&built](const std::function<void()>&) {
        ++built;
        return new QWidget;
    });
    showHost(gate, 1366, 768);
    // QPointer turns null when the screen is destroyed, which serves below as the sign that the
    // gate has finished with it.
    const QPointer<LoginScreen> login = gate->loginScreen();
    ASSERT_TRUE(login);
    tapKeys(login, "5820");
    login->submit();
    // Once the screen is gone, no answer of its attempt is left to arrive.
    ASSERT_TRUE(waitUntil([&login] { return login.isNull(); }));
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(gate->loginScreen());
}

// With thirty users and none on the factory PIN every digest is checked: the
// screen is up before that ends, and the next screen knows the answer.
TEST_F(SignInTest, FactoryNoticeIsCheckedOffTheScreensThreadOnce) {
    UserRepository users;
    AppUser owner = users.all().last();
    owner.pin = "2468";
    users.update(owner, owner.id);
    addNumberedCashiers(29);
    // The counter is shared and keeps growing, so the test compares differences. It is read after
    // the users are stored, which leaves out any checks made while preparing them.
    const quint64 before = PinDigest::digestChecks();
    auto* login = new LoginScreen([] {});
    // Asked before any event is handled: the answer can only come back
    // through the event loop, so a screen built without waiting still asks.
    EXPECT_TRUE(login->checksFactoryNotice()) << "built without waiting for the digests";
    showHost(login, 1366, 768);
    ASSERT_TRUE(waitUntil([login] { return !login->checksFactoryNotice(); }));
    EXPECT_FALSE(login->showsFactoryNotice());
    // One owner plus 29 cashiers makes 30 users, each checked once because no match ends the
    // search early.
    EXPECT_EQ(PinDigest::digestChecks() - before, 30U);
    closeAllWindows();

    LoginScreen* again = showLogin();
    EXPECT_FALSE(again->showsFactoryNotice());
    EXPECT_EQ(PinDigest::digestChecks() - before, 30U) << "no PIN changed since";
}

TEST_F(SignInTest, LayoutFollowsTheWindow) {
    EXPECT_TRUE(showLogin(1366, 768)->isWide());
    closeAllWindows();
    EXPECT_FALSE(showLogin(800, 600)->isWide());
    closeAllWindows();
    // Width alone does not decide: 1200 by 500 is wider than 800 by 600 and still gets the narrow
    // layout because it is too low.
    EXPECT_FALSE(showLogin(1200, 500)->isWide());
}

TEST_F(SignInTest, OpenErrorShowsUntilASwitchWorks) {
    LoginScreen* login = showLogin();
    login->setOpenError("No se pudo abrir el negocio «Mi Negocio»: file is not a database");
    EXPECT_TRUE(login->findChild<QWidget*>("OpenErrorNotice"));
    const Company other = CompanyRegistry::create("Otra");
    login->switchTo(other, false);
    // Gives the screen a turn of the event loop to remove the notice before it is looked up.
    QTest::qWait(10);
    EXPECT_FALSE(login->findChild<QWidget*>("OpenErrorNotice"));
}

TEST_F(SignInTest, RepairedSettingsFileAndCompanyListAreBothTold) {
    GlobalStore::set("lan_token", "K7Q-2M9-PQR");
    QFile damaged(GlobalStore::filePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Cuts the JSON in the middle of the code's string, so the file cannot be parsed but still
    // holds part of the code.
    damaged.write("{\"lan_token\":\"K7Q");
    damaged.close();
    // Unloading first drops the values held in memory, so that load has to face the damaged file.
    GlobalStore::unload();
    GlobalStore::load();
    QFile::remove(CompanyRegistry::listPath());
    // The backup goes too; otherwise the list could be restored from it.
    QFile::remove(CompanyRegistry::listPath() + ".bak");
    CompanyRegistry::unload();
    CompanyRegistry::load();

    LoginScreen* login = showLogin();
    QStringList shown;
    for (const AppLabel* label : login->findChildren<AppLabel*>()) {
        // Only visible labels count, because a notice that exists but is hidden has not been told
        // to the user.
        if (label->isVisible())
            shown << label->text();
    }
    EXPECT_TRUE(shown.contains(GlobalStore::startupNotice()));
    EXPECT_TRUE(shown.contains(CompanyRegistry::startupNotice()));
    EXPECT_FALSE(shown.join("\n").contains("K7Q-2M9-PQR")) << "the pairing code is never shown";
}

TEST_F(SignInTest, GateShowsTheSignedInContentAndComesBackOnSignOut) {
    std::function<void()> logout;
    auto* gate = new AuthGate([&logout](std::function<void()> onLogout) {
        // Keeps the callback the gate hands to the content builder. It is empty until the builder
        // has run, so the test waits for the signed-in content before calling it.
        logout = onLogout;
        auto* content = new QWidget();
        content->setObjectName("SignedIn");
        return content;
    });
    showHost(gate, 1366, 768);
    ASSERT_TRUE(gate->loginScreen());
    QTest::keyClicks(gate->loginScreen(), "5820");
    QTest::keyClick(gate->loginScreen(), Qt::Key_Enter);
    EXPECT_TRUE(waitUntil([gate] { return gate->current()->objectName() == "SignedIn"; }));
    logout();
    QTest::qWait(10);
    EXPECT_TRUE(gate->loginScreen());
    EXPECT_FALSE(AuthService::instance().currentUser());
}
