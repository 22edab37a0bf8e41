/*
 * Drives the company manager, the connect dialog and the lost-connection overlay by their own
 * buttons and fields, then checks what ended up in CompanyRegistry and LocalDb. A dialog's script
 * is registered with whenDialogOpens before the call that opens the dialog, since the test reads
 * the outcome right after that call. Pairing runs against a LoopbackPrincipal on this machine,
 * which the connect dialog finds through a replaced search function. The registry, the open
 * database, the search function and the LAN server are reached through static calls, so a step
 * sees what the earlier ones left there.
 */
#include "auth/auth_service.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "db/company_db_opener.h"
#include "net/lan_connection.h"
#include "net/lan_discovery.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "session/company_session.h"
#include "sign_in_fixture.h"
#include "support/layout_check.h"
#include "ui/auth/login_screen.h"
#include "ui/companies/company_manager_dialog.h"
#include "ui/companies/connect_dialog.h"
#include "ui/lan/connection_lost_overlay.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kCode = LoopbackPrincipal::kCode;

// Finds a row by its companyId property, then the action inside it. A null result means either no
// such row or a row without that action, so a check for absence is only meaningful for a company
// known to be listed.
AppRowAction* rowAction(QWidget* dialog, const QString& companyId, const QString& tooltip) {
    for (QWidget* row : dialog->findChildren<QWidget*>()) {
        // A widget without the property yields an empty string, so it is skipped like a row of
        // another company.
        if (row->property("companyId").toString() != companyId)
            continue;
        // findChild matches the object name, so the buttons must carry their tooltip text as
        // object name too. The search ends at the first matching row, even when that row lacks the
        // action.
        return row->findChild<AppRowAction*>(tooltip);
    }
    return nullptr;
}

// Answers the next prompt with `text` and its confirm button.
void answerPrompt(const QString& text) {
    // The text is captured by value because the script runs after answerPrompt has returned, when
    // a reference to its argument could dangle.
    whenDialogOpens([text](AppModalOverlay* prompt) {
        QLineEdit* field = prompt->findChild<QLineEdit*>();
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
    });
}

}  // namespace

TEST_F(SignInTest, ManagerCreatesAnEmptyCompanyAndTheScreenOpensIt) {
    LoginScreen* login = showLogin();
    // Two dialogs open one inside the other. The prompt's answer is registered from within the
    // manager's script, just before the click that needs it, so the outer script meets the manager
    // and the inner one the prompt.
    whenDialogOpens([](AppModalOverlay* manager) {
        answerPrompt("Ferretería Central");
        QTest::mouseClick(buttonWithText(manager, "Nueva empresa"), Qt::LeftButton);
    });
    QTest::mouseClick(login->findChild<QPushButton*>("ManageCompanies"), Qt::LeftButton);
    // Lets the event loop run for anything the click left queued before the results are read.
    QTest::qWait(20);
    // The id is derived from the name: "Ferretería Central" loses its capitals and its accent, and
    // the space becomes an underscore.
    EXPECT_EQ(CompanyRegistry::current().id, "ferreteria_central");
    EXPECT_EQ(LocalDb::instance()
                  .database()
                  .rawQuery("SELECT COUNT(*) AS n FROM products")
                  .first()
                  .toInt("n"),
              0);
    EXPECT_FALSE(CompanyManagerDialog::takeSampleFlag()) << "the flag is taken by the switch";
}

TEST_F(SignInTest, SampleCompanyOpensWithSampleProductsAndBlankNamesCreateNothing) {
    CompanyManagerDialog manager(nullptr);
    // Three spaces are not empty text, so this only passes if the name is trimmed before it is
    // judged. The registry stays at the one company it started with.
    answerPrompt("   ");
    manager.create(true);
    EXPECT_EQ(CompanyRegistry::all().size(), 1);
    answerPrompt("Demo");
    manager.create(true);
    ASSERT_EQ(CompanyRegistry::all().size(), 2);
    EXPECT_TRUE(CompanyManagerDialog::takeSampleFlag());
    // Here no sign-in screen performs the switch, so the test does it itself. It takes the last
    // entry as the new company, which relies on the registry appending.
    CompanySession::switchTo(CompanyRegistry::all().last(), true);
    EXPECT_EQ(LocalDb::instance()
                  .database()
                  .rawQuery("SELECT COUNT(*) AS n FROM products")
                  .first()
                  .toInt("n"),
              12);
}

TEST_F(SignInTest, ManagerRowActionsFollowTheRules) {
    const Company other = CompanyRegistry::create("Bodega");
    {
        // The inner scope ends this manager before the next one is built, so the second check
        // reads rows made after the removal.
        CompanyManagerDialog manager(nullptr);
        EXPECT_FALSE(rowAction(&manager, "principal", "Entrar a esta empresa"));
        EXPECT_FALSE(rowAction(&manager, "principal", "Borrar"));
        EXPECT_FALSE(rowAction(&manager, "principal", "Que se abra sola al entrar"))
            << "already default";
        EXPECT_TRUE(rowAction(&manager, other.id, "Borrar"));
        EXPECT_TRUE(rowAction(&manager, other.id, "Entrar a esta empresa"));

        whenDialogOpens([](AppModalOverlay* confirm) {
            QTest::mouseClick(static_cast<AppDialog*>(confirm)->actionButton(), Qt::LeftButton);
        });
        manager.remove(other);
        EXPECT_EQ(CompanyRegistry::all().size(), 1);
    }
    CompanyManagerDialog manager(nullptr);
    EXPECT_FALSE(rowAction(&manager, "principal", "Borrar")) << "the only company";
}

TEST_F(SignInTest, ConnectFindsThePrincipalAndRegistersIt) {
    LoopbackPrincipal principal(data_.filePath("principal.db"));
    // Replaces the network search, so the result does not depend on other machines answering.
    ConnectDialog::setSearch(&LoopbackPrincipal::search);
    std::optional<Company> paired;
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<ConnectDialog*>(overlay);
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isSearching(); }, 5000));
        EXPECT_FALSE(dialog->isManual()) << "one principal found and selected";
        dialog->codeField()->setText("abc-def-ghj");
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    paired = showConnectToPrincipal(nullptr);
    ASSERT_TRUE(paired);
    EXPECT_TRUE(paired->isRemote());
    EXPECT_EQ(paired->name, "Ferretería El Martillo");
    EXPECT_EQ(paired->token, kCode) << "typed in small letters, sent in capitals";
    EXPECT_EQ(paired->port, principal.port());
}

// Walks one open dialog through its refusals in the order it checks them: no address, no code, a
// code the principal rejects, and a port that is not a number. The first two errors are read at
// once, while the last two need a wait for the connection attempt to end.
TEST_F(SignInTest, ManualConnectShowsTheRefusalOfAWrongCode) {
    LoopbackPrincipal principal(data_.filePath("principal.db"));
    ConnectDialog::setSearch([] { return QList<FoundPrincipal>(); });
    whenDialogOpens([&principal](AppModalOverlay* overlay) {
        auto* dialog = static_cast<ConnectDialog*>(overlay);
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isSearching(); }, 5000));
        EXPECT_TRUE(dialog->isManual()) << "nothing found: manual mode";
        dialog->conectar();
        EXPECT_EQ(dialog->error(), "Elegí la computadora principal.");
        dialog->addressField()->setText("127.0.0.1");
        dialog->portField()->setText(QString::number(principal.port()));
        dialog->conectar();
        EXPECT_EQ(dialog->error(), "Escribí el código de conexión.");
        dialog->codeField()->setText("ABCDEFGHJ");
        dialog->conectar();
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isConnecting(); }, 10000));
        EXPECT_FALSE(dialog->error().isEmpty());
        dialog->portField()->setText("abc");
        // With the right code in place, the port is the only thing left that can make this attempt
        // fail.
        dialog->codeField()->setText(kCode);
        dialog->conectar();
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isConnecting(); }, 10000));
        EXPECT_FALSE(dialog->error().isEmpty()) << "port abc means 7345, where nobody listens";
        dialog->reject();
    });
    EXPECT_FALSE(showConnectToPrincipal(nullptr));
    EXPECT_EQ(CompanyRegistry::all().size(), 1) << "nothing registered";
}

TEST_F(SignInTest, OverlayCoversTheWindowWhileThePrincipalIsAwayAndClearsOnRetry) {
    const QString file = data_.filePath("principal.db");
    // Held by pointer so that the principal can be taken away in the middle of the test. The port
    // is copied out first because it is needed again after that.
    auto principal = std::make_unique<LoopbackPrincipal>(file);
    const int port = principal->port();
    const Company remote = CompanyRegistry::createRemote("127.0.0.1", "Martillo", port, kCode);
    CompanySession::switchTo(remote, false);

    QWidget* host = showHost(new QWidget(), 1366, 768);
    auto* overlay = new ConnectionLostOverlay(host);
    EXPECT_FALSE(overlay->isVisible());

    principal.reset();
    // The overlay does not show just because the principal is gone; the test first makes a query
    // fail, then waits for the overlay to appear.
    EXPECT_ANY_THROW(LocalDb::instance().database().rawQuery("SELECT 1"));
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->isVisible(); }, 3000));
    EXPECT_EQ(QApplication::activeModalWidget(), overlay);
    EXPECT_EQ(overlay->geometry(), host->geometry());
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        host->resize(size);
        settleLayouts();
        expectFitsAndSave(overlay, galleryDir() + "/connection-lost-" + suffix);
    });
    host->resize(1366, 768);
    settleLayouts();

    // The principal is still away, so this retry must end with the overlay in place and marked as
    // unanswered.
    overlay->reintentar();
    EXPECT_TRUE(overlay->isTesting());
    overlay->reintentar();  // a second press while testing runs nothing more
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return !overlay->isTesting(); }, 10000));
    EXPECT_TRUE(overlay->stillNotAnswering());
    EXPECT_TRUE(overlay->isVisible());

    // The principal comes back on the same port.
    auto db = CompanyDbOpener::open(file, false);
    // The remote company was registered with kCode and this port, so the server must come back
    // with both for the retry to reach it.
    LanSettings::setToken(kCode);
    LanServer::instance().start(port, file, "Martillo");
    ASSERT_TRUE(LanServer::instance().isRunning());
    overlay->reintentar();
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return !overlay->isVisible(); }, 10000));
    // The server is a single shared instance that would go on running after the test. It is
    // stopped before the database opened for it is closed.
    LanServer::instance().stop();
    db->close();
}
