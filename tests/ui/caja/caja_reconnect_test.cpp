/*
 * Checks the cash desk page on a register that reads the company through a LAN server running in
 * the same process. The fixture serves the local file, then attaches a RemoteDb to the database
 * holder in its place. The test cuts the server off, sells straight on the file, starts the server
 * again on the same port, and expects the overlay and the cash figure to follow by themselves.
 * Server, token and connection state are reached through static calls, so TearDown has to put them
 * back.
 */
#include "caja_fixture.h"

#include "core/clock.h"
#include "data/company/local_db.h"
#include "data/sales/sale_repository.h"
#include "db/company_db_opener.h"
#include "db/sqlite_db.h"
#include "net/lan_connection.h"
#include "net/lan_heartbeat.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "net/remote_db.h"
#include "support/lan_company.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_page.h"
#include "ui/lan/connection_lost_overlay.h"

#include <QMainWindow>
#include <QTest>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Short on purpose: the three values add up to 800 ms, which leaves slack inside the 1500 ms each
// wait allows.
constexpr LanHeartbeat::Timing kQuick{200ms, 300ms, 300ms};
constexpr int kNoticeBoundMs = 1500;

// The cash desk of a register: the company's file is served by the
// principal's LAN server on loopback, and the holder's database is the
// current company's RemoteDb, watched and with its heartbeat, as
// CompanySession makes it.
class CajaOnRegisterTest : public CajaTest {
protected:
    void SetUp() override {
        CajaTest::SetUp();
        LocalDb& holder = LocalDb::instance();
        file_ = holder.filePath();
        holder.database();
        holder.close();
        LanSettings::setToken(LanCompany::kCode);
        LanServer::instance().setNetwork(LanCompany::loopback());
        // Port 0 lets the system pick a free port. The server has to start first, because the
        // RemoteDb below needs the real number left in port_.
        startPrincipal(0);
        auto register_ = std::make_unique<RemoteDb>(QStringLiteral("127.0.0.1"), port_,
                                                    LanCompany::kCode, true);
        register_->startHeartbeat(kQuick);
        holder.attach(std::move(register_));
    }

    void TearDown() override {
        // The base tears down while the register is still connected; the holder is then closed
        // before the server it talks to stops.
        CajaTest::TearDown();
        LocalDb::instance().close();
        LanServer::instance().stop();
        LanSettings::setToken({});
        LanConnection::forget();
    }

    void startPrincipal(int port) {
        LanServer::instance().start(port, file_, QStringLiteral("Empresa en la red"));
        ASSERT_TRUE(LanServer::instance().isRunning());
        port_ = LanServer::instance().port();
    }

    // A cash sale made at the principal itself, on its own file.
    void sellAtThePrincipal(double amount) {
        // Opens its own connection on the file, since the holder's goes through the server, which
        // is stopped when this is called.
        const auto principal = CompanyDbOpener::open(file_, false);
        SaleItem item;
        item.code = QStringLiteral("X");
        item.name = QStringLiteral("Artículo");
        item.qty = 1;
        item.price = amount;
        SaleOptions options;
        options.paymentMethod = QStringLiteral("Efectivo");
        SaleRepository(principal.get()).create(std::nullopt, {item}, options);
        principal->close();
    }

    QString file_;
    int port_ = 0;
};

}  // namespace

TEST_F(CajaOnRegisterTest, AnIdleCashDeskIsCoveredWhileCutOffAndShowsTheNewCashOnceBack) {
    signInAdmin();
    insertOpenRegister(Clock::now().addSecs(-3600));
    showCaja();
    auto* overlay = new ConnectionLostOverlay(window);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(tileValue(QStringLiteral("EFECTIVO ESPERADO")), QStringLiteral("L 500.00"));

    // Nothing is clicked between the stop and the wait, so the heartbeat alone has to notice the
    // loss.
    LanServer::instance().stop();
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->isVisible(); }, kNoticeBoundMs))
        << "covered without anybody touching the register";
    EXPECT_EQ(QApplication::activeModalWidget(), overlay);

    // Sold during the cut, so the page must read again once back: 500 + 3,150 = 3,650.
    sellAtThePrincipal(3150);
    startPrincipal(port_);
    ASSERT_TRUE(QTest::qWaitFor([overlay] { return !overlay->isVisible(); }, kNoticeBoundMs))
        << "uncovered without pressing Reintentar";
    settleLayouts();
    EXPECT_EQ(tileValue(QStringLiteral("EFECTIVO ESPERADO")), QStringLiteral("L 3,650.00"));
    EXPECT_EQ(tileSubLabel(QStringLiteral("Ventas en efectivo")), QStringLiteral("(1)"));
}
