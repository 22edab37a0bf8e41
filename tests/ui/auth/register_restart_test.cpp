// A PC paired as a register of a principal, started again: which business
// opens, and how each screen that names a business tells two businesses of
// the same name apart.
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "db/company_db_opener.h"
#include "net/remote_db.h"
#include "session/company_session.h"
#include "sign_in_fixture.h"
#include "support/layout_check.h"
#include "ui/auth/login_screen.h"
#include "ui/companies/company_manager_dialog.h"
#include "ui/companies/connect_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/text/app_label.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// The principal carries the same name as this PC's own first business, so a row's name alone can't
// tell the two apart; only its place text can.
const QString kShopName = QStringLiteral("Mi Negocio");

// The texts of the row that carries `companyId` under `parent`, or empty.
QStringList rowTexts(QWidget* parent, const QString& companyId) {
    for (QWidget* row : parent->findChildren<QWidget*>()) {
        if (!row->isVisible() || row->property("companyId").toString() != companyId)
            continue;
        QStringList texts;
        for (AppLabel* label : row->findChildren<AppLabel*>()) {
            if (label->isVisible())
                texts << label->fullText();
        }
        return texts;
    }
    return {};
}

// The label of that row that reads `text` shows it whole.
bool showsWhole(QWidget* parent, const QString& companyId, const QString& text) {
    for (QWidget* row : parent->findChildren<QWidget*>()) {
        if (row->property("companyId").toString() != companyId)
            continue;
        for (AppLabel* label : row->findChildren<AppLabel*>()) {
            if (label->isVisible() && label->fullText() == text)
                return label->text() == text;
        }
    }
    return false;
}

// Removes the SQLite file together with its write-ahead log and shared-memory file, so that no
// pages of the old database stay beside a new one. Callers close LocalDb first. The result of each
// removal is ignored, so a file that doesn't exist is fine.
void removeFirstCompanyFile() {
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(CompanyRegistry::firstCompanyDbPath() + QLatin1String(suffix));
}

bool offersOnSignIn(LoginScreen* login, const QString& companyId) {
    return !rowTexts(login, companyId).isEmpty();
}

// A product of this PC's own first business ("Mi Negocio"), in its file.
void addOwnProduct() {
    LocalDb::instance().database().execute(
        "INSERT INTO products (code, name, price) VALUES ('PROPIO-1', 'Cemento gris', 250)");
}

void addOwnSale() {
    LocalDb::instance().database().execute(
        "INSERT INTO sales (reference, date, total) VALUES ('F-0001', '2026-12-01 09:00:00', 10)");
}

// Starts each test with two businesses of one name: this PC's own, open, and one served over
// loopback by the same process. Tests move between them with pair, restart and switchTo.
class RegisterRestartTest : public SignInTest {
protected:
    void SetUp() override {
        SignInTest::SetUp();
        principal_ = std::make_unique<LoopbackPrincipal>(data_.filePath("principal.db"), kShopName);
        ConnectDialog::setSearch(&LoopbackPrincipal::search);
    }
    void TearDown() override {
        // The register's side closes before the principal goes, because the open database may be a
        // remote one that talks to that principal's server.
        LocalDb::instance().close();
        principal_.reset();
        SignInTest::TearDown();
    }

    // Pairs through the connect dialog as a user would: the principal found,
    // its code typed, the switch left on or turned off, "Conectar".
    Company pair(bool opensAtStart) {
        whenDialogOpens([opensAtStart](AppModalOverlay* overlay) {
            auto* dialog = static_cast<ConnectDialog*>(overlay);
            ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isSearching(); }, 5000));
            EXPECT_TRUE(dialog->opensAtStart()) << "on unless turned off";
            EXPECT_TRUE(dialog->opensAtStartSwitch()->isChecked());
            if (!opensAtStart)
                QTest::mouseClick(dialog->opensAtStartSwitch(), Qt::LeftButton);
            EXPECT_EQ(dialog->opensAtStart(), opensAtStart);
            dialog->codeField()->setText(LoopbackPrincipal::kCode);
            QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
            // A pairing that fails leaves the dialog open: it closes, so the test ends.
            QTimer::singleShot(10000, dialog, [dialog] {
                ADD_FAILURE() << "the pairing failed: " << dialog->error().toStdString();
                dialog->reject();
            });
        });
        const std::optional<Company> paired = showConnectToPrincipal(nullptr);
        EXPECT_TRUE(paired);
        return paired.value_or(Company());
    }

    // What a new start of the program does before its window shows.
    void restart() {
        LocalDb::instance().close();
        CompanyRegistry::unload();
        CompanyRegistry::load();
        CompanySession::open(CompanyRegistry::current());
        // Comes after the open, because opening a register's business stops the LAN server that
        // both sides share here. The server returns on its old port, the one the paired business
        // was given.
        principal_->serveAgain();
    }

    // Like restart, it puts the shared server back after the change, but it keeps the loaded
    // registry and opens the business it is given instead of the current one.
    void switchTo(const Company& company) {
        CompanySession::switchTo(company, false);
        principal_->serveAgain();
    }

    std::unique_ptr<LoopbackPrincipal> principal_;
};

}  // namespace

// Runs pairing and restart once with the switch on and once with it off. On, the paired business
// is the default and opens through a RemoteDb; off, this PC's own business stays the default and
// opens from its file.
TEST_F(RegisterRestartTest, ARestartOpensThePairedBusinessWhenItOpensByItself) {
    const struct {
        const char* name;
        bool opensAtStart;
        bool remoteOpens;
    } cases[] = {{"switch on", true, true}, {"switch off", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Company paired = pair(c.opensAtStart);
        ASSERT_TRUE(paired.isRemote());
        EXPECT_EQ(paired.name, kShopName);
        EXPECT_EQ(paired.isDefault, c.opensAtStart);

        restart();
        // The id "principal" belongs to this PC's own first business, not to the business of the
        // principal PC, which is known by paired.id.
        const QString expected = c.remoteOpens ? paired.id : QStringLiteral("principal");
        EXPECT_EQ(CompanyRegistry::current().id, expected);
        // Exactly one business may be the default: with the switch on, pairing has to take the
        // mark from the first business as well as set its own.
        int defaults = 0;
        for (const Company& company : CompanyRegistry::all())
            defaults += company.isDefault ? 1 : 0;
        EXPECT_EQ(defaults, 1);
        // The principal's file answers only when its business opened.
        const bool reachesPrincipal =
            dynamic_cast<RemoteDb*>(&LocalDb::instance().database()) != nullptr;
        EXPECT_EQ(reachesPrincipal, c.remoteOpens);

        // Older versions read the same members, in the same order.
        QFile list(CompanyRegistry::listPath());
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        // QJsonObject::keys() returns the names sorted, so the expected list is alphabetical. An
        // added, missing or renamed member in an entry fails the comparison.
        for (const QJsonValue& entry : QJsonDocument::fromJson(list.readAll()).array()) {
            EXPECT_EQ(entry.toObject().keys(),
                      QStringList({"createdAt", "dbPath", "host", "id", "isDefault", "kind", "name",
                                   "port", "token"}));
        }

        // The first business becomes the open one and the default before the paired one is
        // removed, so the next case pairs again from a single business.
        switchTo(*CompanyRegistry::byId("principal"));
        CompanyRegistry::setDefault(*CompanyRegistry::byId("principal"));
        ASSERT_TRUE(CompanyRegistry::remove(paired));
    }
}

TEST_F(RegisterRestartTest, EveryPlaceThatNamesABusinessSaysWhereItLives) {
    addOwnProduct();  // so the sign-in screen offers this PC's own business too
    const Company paired = pair(true);
    restart();
    ASSERT_EQ(CompanyRegistry::current().id, paired.id);

    const struct {
        const char* name;
        QSize size;
    } sizes[] = {{"wide", {1366, 768}}, {"phone", {390, 844}}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        LoginScreen* login = showLogin(size.size.width(), size.size.height());
        settleLayouts();
        // The whole row is compared: the name first, then the place. Both rows start with the same
        // name and differ only in the second text.
        EXPECT_EQ(rowTexts(login, paired.id), QStringList({kShopName, "En la PC 127.0.0.1"}));
        EXPECT_EQ(rowTexts(login, "principal"), QStringList({kShopName, "En esta computadora"}));
        EXPECT_TRUE(showsWhole(login, paired.id, "En la PC 127.0.0.1"));
        EXPECT_TRUE(showsWhole(login, "principal", "En esta computadora"));
        expectFitsAndSave(login->window(),
                          galleryPath(QStringLiteral("register-sign-in-") + size.name, false));

        // The handler must be in place before showCompanyManager is called, because that call
        // returns only when the manager closes. The manager's rows are checked with contains, so
        // other texts in them don't matter.
        whenDialogOpens([&](AppModalOverlay* manager) {
            settleLayouts();
            EXPECT_TRUE(rowTexts(manager, paired.id).contains("En la PC 127.0.0.1"));
            EXPECT_TRUE(rowTexts(manager, "principal").contains("En esta computadora"));
            EXPECT_TRUE(showsWhole(manager, paired.id, "En la PC 127.0.0.1"));
            EXPECT_TRUE(showsWhole(manager, "principal", "En esta computadora"));
            expectFitsAndSave(manager,
                              galleryPath(QStringLiteral("register-companies-") + size.name, false));
            manager->reject();
        });
        EXPECT_FALSE(showCompanyManager(login));
        closeAllWindows();
    }
}

// This PC's own business is left off the sign-in screen only when it holds no product or sale of
// its own and the paired one opens by itself. Sample products don't count as its own, and a
// missing file counts as empty. In the last case the file is just as empty, but the switch is off,
// so it is still offered.
TEST_F(RegisterRestartTest, AnEmptyLocalBusinessIsNotOfferedBesideThePrincipals) {
    const struct {
        const char* name;
        // A std::function lets one table hold plain functions, lambdas without captures and the
        // one that needs `this`.
        std::function<void()> prepare;
        bool opensAtStart;
        bool offered;
    } cases[] = {
        {"the first start's sample file", [] {}, true, false},
        {"no file yet", [this] {
             LocalDb::instance().close();
             removeFirstCompanyFile();
         }, true, false},
        {"a product of its own", &addOwnProduct, true, true},
        {"a sale", &addOwnSale, true, true},
        {"the principal's business not opening by itself", [] {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const Company paired = pair(c.opensAtStart);
        // The paired business has to be the open one here, since the sign-in screen shows the open
        // business even when it is empty, and that would hide the effect under test.
        switchTo(paired);

        LoginScreen* login = showLogin();
        EXPECT_TRUE(offersOnSignIn(login, paired.id));
        EXPECT_EQ(offersOnSignIn(login, "principal"), c.offered);
        // Never deleted: the manager lists it, where it lives.
        whenDialogOpens([](AppModalOverlay* manager) {
            EXPECT_TRUE(rowTexts(manager, "principal").contains("En esta computadora"));
            manager->reject();
        });
        EXPECT_FALSE(showCompanyManager(login));
        closeAllWindows();

        // Back to a fresh first business for the next case.
        switchTo(*CompanyRegistry::byId("principal"));
        CompanyRegistry::setDefault(*CompanyRegistry::byId("principal"));
        ASSERT_TRUE(CompanyRegistry::remove(paired));
        // The file can be replaced only while it is closed, so the order is close, remove, open.
        // Without this reset, the product or sale added by one case would make the next one's
        // business count as used.
        LocalDb::instance().close();
        removeFirstCompanyFile();
        CompanySession::open(CompanyRegistry::current());
        principal_->serveAgain();
    }
}

// Counterpart of the test above, without the switch to the paired business: pairing makes that one
// the default but leaves the first one open, so the first is offered although it has nothing of
// its own.
TEST_F(RegisterRestartTest, TheBusinessOpenOnSignInIsOfferedEvenWhenEmpty) {
    const Company paired = pair(true);
    ASSERT_EQ(CompanyRegistry::current().id, "principal") << "pairing opens nothing by itself";
    LoginScreen* login = showLogin();
    EXPECT_TRUE(offersOnSignIn(login, "principal")) << "the open one is always shown";
    EXPECT_TRUE(offersOnSignIn(login, paired.id));
}

// The switch sits under the code field, above the buttons, shown whole
// without scrolling on a till and on a phone.
TEST_F(RegisterRestartTest, TheConnectDialogShowsItsSwitchWhole) {
    for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        QWidget* host = showHost(new QWidget(), size.width(), size.height());
        whenDialogOpens([size](AppModalOverlay* overlay) {
            auto* dialog = static_cast<ConnectDialog*>(overlay);
            ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isSearching(); }, 5000));
            settleLayouts();
            QWidget* toggle = dialog->opensAtStartSwitch();
            EXPECT_TRUE(toggle->isVisible());
            // visibleRegion leaves out what parent widgets clip, so it equals the full rect only
            // when no part of the switch is scrolled out of view.
            EXPECT_EQ(toggle->visibleRegion().boundingRect(), toggle->rect()) << "not cut";
            expectFitsAndSave(dialog, galleryPath(QStringLiteral("connect-dialog-%1").arg(size.width()),
                                                  false));
            dialog->reject();
        });
        // Rejecting the dialog must give no company, which here is an empty optional.
        EXPECT_FALSE(showConnectToPrincipal(host));
        closeAllWindows();
    }
}
