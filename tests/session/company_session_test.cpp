/*
 * Opens and switches companies through CompanySession and checks that everything tied to a company
 * follows: database, image folder, business kind, promotions, ticket settings, LAN server and the
 * watch on a principal. Nearly all of that lives in singletons and static fields shared by the
 * whole process, so a test could see what the one before it left. CompanySessionTest therefore
 * reloads the registry and resets the sign-in around each test. Within a test, settings written
 * with setMeta() take effect at the next open, switch or loadCompanySettings().
 */
#include "session/company_session.h"

#include "auth/auth_service.h"
#include "core/app_paths.h"
#include "core/global_store.h"
#include "data/catalogue/promotion_repository.h"
#include "data/catalogue/promotions.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "data/settings/print_settings.h"
#include "db/app_exec.h"
#include "db/db_error.h"
#include "net/lan_connection.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "net/remote_db.h"
#include "net/remote_db_unavailable.h"
#include "printing/ticket_layout.h"
#include "support/message_of.h"
#include "support/temp_data_dir.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Counts in whichever company's database is open at the call. COUNT gives a row even for an empty
// table, so first() has something to return.
qint64 products() {
    return LocalDb::instance()
        .database()
        .rawQuery("SELECT COUNT(*) AS n FROM products")
        .first()
        .toInt("n");
}

// Gives each test its own data folder and a registry read from it. The folder is a member, so it
// exists before SetUp() and outlasts TearDown(), which closes the database while its files are
// still there.
class CompanySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unloaded first, so that load() reads the new folder and does not keep an earlier test's
        // list.
        CompanyRegistry::unload();
        CompanyRegistry::load();
        AuthService::instance().resetForTesting();
    }
    void TearDown() override {
        // The server goes first, so it takes no request while the database closes.
        LanServer::instance().stop();
        LocalDb::instance().close();
        CompanyRegistry::unload();
        AuthService::instance().resetForTesting();
    }
    TempDataDir data;
};

}  // namespace

// Goes from the first company to a new one and back. The new one must start empty and with the
// general kind, and the return must bring back the first one's kind, modules and samples.
TEST_F(CompanySessionTest, OpenAndSwitchFollowTheCompany) {
    CompanySession::open(CompanyRegistry::current());
    EXPECT_EQ(LocalDb::instance().filePath(), data.filePath("tavrin_rovizev.db"));
    EXPECT_EQ(AppPaths::imagesDir(), data.filePath("product_images"));
    EXPECT_EQ(products(), 12) << "the first company of a new installation has samples";
    LocalDb::instance().setMeta("business_kind", "restaurante");

    const Company second = CompanyRegistry::create("Ferretería Central");
    // Signs in so that the sign-out made by the switch can be seen.
    ASSERT_TRUE(AuthService::instance().loginConPin("5820"));
    CompanySession::switchTo(second, false);
    EXPECT_FALSE(AuthService::instance().currentUser()) << "a switch signs out";
    EXPECT_EQ(CompanyRegistry::current().id, second.id);
    EXPECT_EQ(LocalDb::instance().filePath(), second.dbPath);
    EXPECT_EQ(AppPaths::imagesDir(), QFileInfo(second.dbPath).absolutePath() + "/product_images");
    EXPECT_EQ(products(), 0) << "created without samples";
    EXPECT_EQ(BusinessKind::current().key, "general");

    const Company first = CompanyRegistry::all().first();
    CompanySession::switchTo(first, false);
    EXPECT_EQ(BusinessKind::current().key, "restaurante");
    EXPECT_EQ(OptionalModules::enabled(), QStringList({"Mesas"}));
    EXPECT_EQ(products(), 12);
}

// Promotions are kept in a cache that belongs to the open company. The cache must be refilled on
// each switch, and emptied when the new company's settings cannot be read.
TEST_F(CompanySessionTest, PromotionsAreThoseOfTheOpenCompanyOrNone) {
    CompanySession::open(CompanyRegistry::current());
    const Company first = CompanyRegistry::current();
    const Promotion promo = PromotionRepository().save(
        Promotion(Promotion::Fields{.name = "Diez", .kind = "percent", .value = 10}));
    // Opened again because the promotion was saved after the first open had filled the cache.
    CompanySession::open(first);
    EXPECT_EQ(Promotions::all(), QList<Promotion>({promo})) << "opening fills the cache";

    const Company second = CompanyRegistry::create("Ferretería Central");
    CompanySession::switchTo(second, false);
    EXPECT_TRUE(Promotions::all().isEmpty());
    // Damages the second company while it is open, so that the failure comes on the next visit,
    // when its promotions are loaded.
    LocalDb::instance().database().execute("DROP TABLE promotion_items");
    CompanySession::switchTo(first, false);
    EXPECT_EQ(Promotions::all(), QList<Promotion>({promo}));

    // The database itself opens and the failure comes later, while settings load. Unlike a file
    // that cannot be opened, this leaves no settings loaded at all.
    EXPECT_ANY_THROW(CompanySession::switchTo(second, false));
    EXPECT_FALSE(CompanySession::settingsLoaded());
    EXPECT_TRUE(Promotions::all().isEmpty()) << "never the other company's promotions";
    EXPECT_TRUE(Promotions::comboItems().isEmpty());
}

// When the new file cannot be opened, the registry, database, image folder and loaded settings
// must all still be those of the previous company. The sign-out is the one effect that stays.
TEST_F(CompanySessionTest, AFailedSwitchKeepsThePreviousCompanyOpen) {
    CompanySession::open(CompanyRegistry::current());
    const Company first = CompanyRegistry::current();
    LocalDb::instance().setMeta("business_kind", "restaurante");
    CompanySession::loadCompanySettings();
    const Company broken = CompanyRegistry::create("Archivo Roto");
    // QFile does not create folders, so the company's own has to be made before the file is
    // written.
    QDir().mkpath(QFileInfo(broken.dbPath).absolutePath());
    QFile junk(broken.dbPath);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Lacks the header of an SQLite file, so the switch fails with DbError.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    ASSERT_TRUE(AuthService::instance().loginConPin("5820"));

    EXPECT_THROW(CompanySession::switchTo(broken, false), DbError);
    EXPECT_FALSE(AuthService::instance().currentUser()) << "the switch signed out first";
    EXPECT_EQ(CompanyRegistry::current().id, first.id);
    // The first company may have an empty dbPath, which means the default file in the data folder.
    EXPECT_EQ(LocalDb::instance().filePath(), first.dbPath.isEmpty()
                                                  ? data.filePath("tavrin_rovizev.db")
                                                  : first.dbPath);
    EXPECT_EQ(AppPaths::imagesDir(), data.filePath("product_images"));
    EXPECT_TRUE(CompanySession::settingsLoaded());
    EXPECT_EQ(BusinessKind::current().key, "restaurante");
    EXPECT_EQ(products(), 12);
}

TEST_F(CompanySessionTest, RemoteCompanyWorksOnThePrincipalAndTheServerFollows) {
    // This PC is the principal of its first company, on a loopback port.
    // A port the system has just handed out: no other test's server holds it.
    QTcpServer probe;
    // Port 0 lets the system choose a free one. The probe is closed after reading it, since the
    // LAN server must listen on the same port.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const int port = probe.serverPort();
    probe.close();
    GlobalStore::set("lan_principal", "1");
    GlobalStore::set("lan_port", QString::number(port));
    // load() takes over the two values just stored, and it must run before open(), which decides
    // from them whether to start the server.
    LanSettings::load();
    LanSettings::setToken("ABC-DEF-GHJ");
    // Taken away beforehand, so the reply checked below shows that opening the company offers the
    // operation again.
    LanServer::instance().withdraw("sale");
    CompanySession::open(CompanyRegistry::current());
    ASSERT_TRUE(LanServer::instance().isRunning());
    EXPECT_EQ(LanServer::instance().port(), port);
    LocalDb::instance().setMeta("business_kind", "farmacia");
    // The principal takes a register's whole sale in one request.
    EXPECT_EQ(messageOf<RemoteDbUnavailable>([port] {
                  // The request has no key on purpose. A complaint about the key proves that it
                  // reached the sale handler and was examined there.
                  RemoteDb("127.0.0.1", port, "ABC-DEF-GHJ").send({{"op", "sale"}});
              }),
              "La venta que mandó la caja no es válida: «key» en la venta debe ser un texto.");

    // The same PC, as a register of that principal.
    const Company remote = CompanyRegistry::createRemote("127.0.0.1", "Farmacia", port, "ABC-DEF-GHJ");
    // Both ends run in this process: the kind has to be read from the principal before the switch
    // stops this PC's server.
    CompanySession::switchTo(remote, false);
    EXPECT_FALSE(LanServer::instance().isRunning()) << "a remote company is never shared";
    EXPECT_EQ(AppPaths::imagesDir(), data.filePath("cajas/" + remote.id + "/product_images"));
    EXPECT_EQ(BusinessKind::current().key, "farmacia") << "read through the principal";

    CompanySession::switchTo(CompanyRegistry::all().first(), false);
    EXPECT_TRUE(LanServer::instance().isRunning());
    EXPECT_EQ(AppPaths::imagesDir(), data.filePath("product_images"));

    GlobalStore::set("lan_principal", "0");
    LanSettings::load();
    // Applies the changed setting to the running server without opening the company again.
    CompanySession::syncServer();
    EXPECT_FALSE(LanServer::instance().isRunning());
}

// Print settings and layout must be read together on each load, and a company without any must get
// the defaults, not the values left by the one before.
TEST_F(CompanySessionTest, TicketSettingsFollowTheOpenCompany) {
    CompanySession::open(CompanyRegistry::current());
    LocalDb::instance().setMeta("pr_copies", "2");
    LocalDb::instance().setMeta("pr_barcode", "1");
    // Says nothing about the codes block. That block becomes visible through pr_barcode, so the
    // layout depends on print settings already loaded.
    LocalDb::instance().setMeta("ticket_layout", R"({"separator":"=","bigTotal":true})");
    CompanySession::loadCompanySettings();
    EXPECT_EQ(PrintSettings::copies, 2);
    EXPECT_EQ(TicketLayout::current.separator, "=");
    EXPECT_TRUE(TicketLayout::current.isVisible(TicketBlock::codigos))
        << "the layout is read after the print settings";

    const Company second = CompanyRegistry::create("Ferretería Central");
    CompanySession::switchTo(second, false);
    EXPECT_EQ(PrintSettings::copies, 1);
    EXPECT_EQ(TicketLayout::current, TicketLayout::standard());
}

TEST_F(CompanySessionTest, AnIdleRegisterIsWatchedUntilALocalCompanyOpens) {
    // Derived from the process id so that test processes running side by side tend to differ. The
    // result lies between 40000 and 59999: id 25000 gives 25007 % 20000 = 5007, hence port 45007.
    const int port = 40000 + ((QCoreApplication::applicationPid() + 7) % 20000);
    GlobalStore::set("lan_principal", "1");
    GlobalStore::set("lan_port", QString::number(port));
    LanSettings::load();
    LanSettings::setToken("ABC-DEF-GHJ");
    CompanySession::open(CompanyRegistry::current());
    ASSERT_TRUE(LanServer::instance().isRunning());

    // Opening a remote company stops this PC's server: the principal is gone
    // and the register, asked nothing, notices it within seconds.
    const Company remote =
        CompanyRegistry::createRemote("127.0.0.1", "Farmacia", port, "ABC-DEF-GHJ");
    CompanySession::switchTo(remote, false);
    ASSERT_FALSE(LanServer::instance().isRunning());
    // Kept as a reference, so each later value() shows the state at that moment.
    const auto& problem = LanConnection::problem();
    // Keeps the event loop running while it waits, which lets the watch do its work, and stops as
    // soon as a problem is reported.
    EXPECT_TRUE(QTest::qWaitFor([&] { return problem.value().has_value(); }, 8000));
    EXPECT_EQ(problem.value(),
              QStringLiteral("Se perdió el contacto con la computadora principal."));

    // Turned off before going back, so that opening the local company does not start the server
    // again.
    GlobalStore::set("lan_principal", "0");
    LanSettings::load();
    CompanySession::switchTo(CompanyRegistry::all().first(), false);
    EXPECT_FALSE(problem.value().has_value());
    // Longer than the heartbeat's interval and bounds: nothing comes later.
    QTest::qWait(5000);
    EXPECT_FALSE(problem.value().has_value());
}
