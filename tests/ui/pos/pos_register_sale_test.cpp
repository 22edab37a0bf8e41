/*
 * Runs a sale from a register whose requests to the principal PC pass through a relay that can
 * drop replies, freeze and thaw. The tests follow the charge through its stages: the check of
 * register and stock, the payment dialog, the saving, and then either the ticket or an unconfirmed
 * sale that has to be asked about again. At each stage they look at what the page shows and which
 * controls are locked, and at the end at how many sales were stored. Handlers for dialogs are
 * registered before the click or key that leads to them, and waitUntil lets the background work
 * proceed.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "db/sqlite_db.h"
#include "selling/sale_submission.h"
#include "selling/selling_session.h"
#include "support/lan_company.h"
#include "support/reply_cutter.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/pos/checkout_dialog.h"
#include "ui/pos/pos_cart_panel.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/feedback/app_progress_ring.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/demo_banner.h"
#include "ui/shared/text/app_label.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A register signed in with its register open and one product of L 100, whose
// principal answers through a relay the test can cut or freeze.
struct RelayedRegister {
    // The order matters. The fixture is built while the LAN executor is selected, and the choice
    // then goes back to local for what follows. The relay needs the server's port, so it comes
    // after the fixture, and the address is switched to the relay before signing in, so that later
    // requests can be interrupted.
    RelayedRegister() {
        TempCompany::useExecutor(TempCompany::Executor::lan);
        f.emplace();
        TempCompany::useExecutor(TempCompany::Executor::local);
        relay.emplace(LanServer::instance().port());
        LanCompany::reachThrough(relay->port());
        f->signInAdmin();
        f->openRegister();
        product = f->addProduct(QStringLiteral("A"), 100, 10);
    }

    // Destroyed after the fixture, as the principal it relays to.
    std::optional<ReplyCutter> relay;
    // Members are destroyed in reverse order of declaration, so the fixture goes before the relay
    // although it is created first. Holding both in optionals is what lets the two orders differ.
    std::optional<SellingFixture> f;
    Product product;
};

}  // namespace

// The selling page of a register: the window stays live while the principal
// PC saves the sale, and a sale whose answer never came keeps its cart until
// the principal is asked again.
TEST(PosRegisterSale, ThePageSaysTheSaleIsBeingSavedAndWaitsForAnAnswerBeforeLettingTheCartGo) {
    RelayedRegister r;
    std::optional<ReplyCutter>& relay = r.relay;
    const Product& product = r.product;
    PosScreen* screen = shownScreen({1366, 768});
    const Checkout& checkout = screen->session().checkout();
    PosCartPanel* panel = screen->cartPanel();
    screen->session().cart().put(CartLine(product), false);
    // Drops the reply to the sale as many times as one submission asks, so that submission ends
    // without an answer. The next press of the charge button is past the limit and gets its reply.
    relay->cutReplies("\"op\":\"sale\"", SaleSubmission::kAsks);

    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = dynamic_cast<CheckoutDialog*>(overlay);
        ASSERT_TRUE(dialog);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(panel->chargeButton(), Qt::LeftButton);
    // The register and the stock are read first, as a job; then the dialog.
    ASSERT_TRUE(waitUntil([&] { return checkout.charging(); }))
        << "back on the page while the principal is asked";
    EXPECT_TRUE(panel->chargeStatus()->isVisible());
    EXPECT_EQ(panel->chargeStatus()->text(), QStringLiteral("Guardando la venta…"));
    EXPECT_TRUE(panel->chargeRing()->isVisible());
    EXPECT_FALSE(screen->searchBox()->isEnabled());
    EXPECT_FALSE(panel->lines().first()->isEnabled());
    expectFitsAndSave(screen->window(), galleryPath(QStringLiteral("pos-register-saving"), false));

    // Once the asking is over the sale is neither confirmed nor refused. The cart stays locked
    // with its line, because the principal may already have stored it, and the button offers to
    // ask again.
    ASSERT_TRUE(waitUntil([&] { return !checkout.charging(); }));
    EXPECT_TRUE(checkout.saleUnconfirmed());
    EXPECT_EQ(panel->chargeButton()->text(), QStringLiteral("Preguntar de nuevo"));
    EXPECT_TRUE(panel->chargeButton()->isEnabled());
    EXPECT_FALSE(screen->searchBox()->isEnabled()) << "nothing goes into the cart meanwhile";
    EXPECT_FALSE(panel->customerBox()->isEnabled());
    EXPECT_EQ(screen->session().cart().lines().size(), 1);
    expectFitsAndSave(screen->window(),
                      galleryPath(QStringLiteral("pos-register-unconfirmed"), false));

    QStringList opened;
    // Records which kind of dialog opens and closes it at once so that the modal loop ends. A
    // ticket means the earlier sale was resolved; anything else would mean a new payment was
    // started.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        opened.append(dynamic_cast<TicketPreviewDialog*>(overlay) ? QStringLiteral("ticket")
                                                                  : QStringLiteral("otro"));
        overlay->reject();
    });
    QTest::mouseClick(panel->chargeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("ticket")}) << "no second payment dialog";
    EXPECT_TRUE(screen->session().cart().lines().isEmpty());
    EXPECT_FALSE(checkout.cartLocked());
    EXPECT_TRUE(screen->searchBox()->isEnabled());
    EXPECT_EQ(panel->chargeButton()->text(), QStringLiteral("Cobrar"));
    EXPECT_EQ(lastSale().total, 100);
    closeAllWindows();
}

TEST(PosRegisterSale, AFrozenPrincipalIsToldWhileTheSaleWaitsAndAskingAgainChargesItOnce) {
    RelayedRegister r;
    std::optional<ReplyCutter>& relay = r.relay;
    const Product& product = r.product;
    PosScreen* screen = shownScreen({1366, 768});
    const Checkout& checkout = screen->session().checkout();
    PosCartPanel* panel = screen->cartPanel();
    screen->session().cart().put(CartLine(product), false);

    whenDialogOpens([&relay](AppModalOverlay* overlay) {
        auto* dialog = dynamic_cast<CheckoutDialog*>(overlay);
        ASSERT_TRUE(dialog);
        // Freezing here, with the dialog already open, lets the check of register and stock
        // through and holds up just the saving of the sale.
        relay->freeze();
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(panel->chargeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return checkout.charging(); }));
    EXPECT_FALSE(panel->waitNotice()->isVisible()) << "a moment's wait says nothing yet";
    // The three notices are awaited in this order, so the test follows the attempts as they pass,
    // with the search box locked throughout.
    const QStringList expected{
        QStringLiteral("La PC principal no responde todavía. Intento 1 de 3…"),
        QStringLiteral("La PC principal no responde todavía. Intento 2 de 3…"),
        QStringLiteral("La PC principal no responde todavía. Intento 3 de 3…"),
    };
    for (const QString& notice : expected) {
        SCOPED_TRACE(notice.toStdString());
        ASSERT_TRUE(waitUntil([&] { return panel->waitNotice()->text() == notice; }));
        EXPECT_TRUE(panel->waitNotice()->isVisible());
        EXPECT_TRUE(panel->chargeStatus()->isVisible());
        EXPECT_FALSE(screen->searchBox()->isEnabled());
    }
    expectFitsAndSave(screen->window(), galleryPath(QStringLiteral("pos-register-waiting"), false));

    ASSERT_TRUE(waitUntil([&] { return !checkout.charging(); }));
    EXPECT_EQ(panel->chargeButton()->text(), QStringLiteral("Preguntar de nuevo"));
    // The notice stays after the last attempt and now names the button that resolves the sale.
    EXPECT_TRUE(panel->waitNotice()->isVisible());
    EXPECT_TRUE(panel->waitNotice()->text().contains(QStringLiteral("«Preguntar de nuevo»")));
    EXPECT_FALSE(screen->searchBox()->isEnabled());
    EXPECT_EQ(screen->session().cart().lines().size(), 1);
    expectFitsAndSave(screen->window(),
                      galleryPath(QStringLiteral("pos-register-no-answer"), false));

    relay->thaw();
    QStringList opened;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        opened.append(dynamic_cast<TicketPreviewDialog*>(overlay) ? QStringLiteral("ticket")
                                                                  : QStringLiteral("otro"));
        overlay->reject();
    });
    QTest::mouseClick(panel->chargeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("ticket")});
    EXPECT_FALSE(panel->waitNotice()->isVisible());
    EXPECT_TRUE(screen->session().cart().lines().isEmpty());
    // The principal was asked several times about one sale, so the row count in its database shows
    // that the repeats did not add a second one.
    EXPECT_EQ(SqliteDb(r.f->company().dbPath())
                  .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM sales"))
                  .first()
                  .toInt(QStringLiteral("n")),
              1);
    closeAllWindows();
}

TEST(PosRegisterSale, APrincipalFrozenBeforeF12LeavesThePageLiveAndChargesNothingUntilItAnswers) {
    RelayedRegister r;
    std::optional<ReplyCutter>& relay = r.relay;
    const Product& product = r.product;
    PosScreen* screen = shownScreen({1366, 768});
    const Checkout& checkout = screen->session().checkout();
    PosCartPanel* panel = screen->cartPanel();
    screen->session().cart().put(CartLine(product), false);
    // Reads the company's database file directly and not through the relay, so it can count while
    // the relay is frozen.
    const auto countSales = [&r] {
        return SqliteDb(r.f->company().dbPath())
            .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM sales"))
            .first()
            .toInt(QStringLiteral("n"));
    };
    QStringList opened;
    // This handler is not meant to run during the first half: if a dialog opens, the entry it adds
    // to the list makes the later check fail.
    whenDialogOpens([&opened](AppModalOverlay* overlay) {
        opened.append(QStringLiteral("diálogo"));
        overlay->reject();
    });
    // A 50 ms timer on the page's own thread. It can tick only while the event loop runs, so its
    // count shows whether the window is still responsive.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(50);
    // The page's own first reads are done; then the principal freezes.
    ASSERT_TRUE(waitUntil([&] { return screen->demoBanner()->isDone(); }));
    relay->freeze();

    QElapsedTimer pressed;
    pressed.start();
    QTest::keyClick(screen->searchBox(), Qt::Key_F12);

    EXPECT_LT(pressed.elapsed(), 500) << "the key returns to the event loop at once";
    ASSERT_TRUE(checkout.checking());
    EXPECT_TRUE(panel->chargeStatus()->isVisible());
    EXPECT_EQ(panel->chargeStatus()->text(), QStringLiteral("Revisando la caja y la existencia…"));
    EXPECT_TRUE(panel->chargeRing()->isVisible());
    EXPECT_FALSE(panel->chargeButton()->isEnabled());
    EXPECT_FALSE(panel->lines().first()->isEnabled()) << "the cart stays as it was checked";
    // The second F12 arrives while a check is under way and must not start another or open a
    // dialog.
    QTest::keyClick(screen, Qt::Key_F12);  // pressed again while it waits
    // Counting restarts after the key press, so ten new ticks, about half a second of served
    // events, must fall within the wait itself.
    ticks = 0;
    ASSERT_TRUE(waitUntil([&] { return ticks >= 10; }));
    EXPECT_LT(pressed.elapsed(), 3000) << "the page keeps serving events while the check waits";
    EXPECT_TRUE(checkout.checking());
    expectFitsAndSave(screen->window(),
                      galleryPath(QStringLiteral("pos-register-checking"), false));

    // The check gives up without an answer. Nothing was charged yet, so unlike an unconfirmed sale
    // the cart is unlocked, the button reads "Cobrar" again and the line is still there.
    ASSERT_TRUE(waitUntil([&] { return !checkout.checkingOut(); }));
    EXPECT_EQ(newestToast(), QStringLiteral("Falló la conexión con la PC principal: no respondió "
                                            "a tiempo o cortó la conexión."));
    EXPECT_TRUE(opened.isEmpty()) << "no payment dialog";
    EXPECT_FALSE(panel->chargeRing()->isVisible());
    EXPECT_EQ(panel->chargeButton()->text(), QStringLiteral("Cobrar"));
    EXPECT_TRUE(panel->chargeButton()->isEnabled());
    EXPECT_TRUE(screen->searchBox()->isEnabled());
    EXPECT_TRUE(screen->searchBox()->hasFocus()) << "the scanner gets its box back";
    EXPECT_EQ(screen->session().cart().lines().size(), 1);
    EXPECT_EQ(countSales(), 0);

    relay->thaw();
    // Drops the handler from the first half, which never fired and would otherwise reject the
    // payment dialog that is now wanted.
    forgetDialogWaits();
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = dynamic_cast<CheckoutDialog*>(overlay);
        ASSERT_TRUE(dialog);
        // The wait for the ticket is set up from inside the payment dialog, before its button is
        // pressed, because that press is what leads to the ticket.
        whenDialogOpens(
            [&opened](AppModalOverlay* ticket) {
                opened.append(dynamic_cast<TicketPreviewDialog*>(ticket) ? QStringLiteral("ticket")
                                                                         : QStringLiteral("otro"));
                ticket->reject();
            },
            dialog);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    QTest::keyClick(screen->searchBox(), Qt::Key_F12);
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("ticket")});
    EXPECT_TRUE(screen->session().cart().lines().isEmpty());
    EXPECT_EQ(countSales(), 1);
    closeAllWindows();
}

TEST(PosRegisterSale, ACheckThatAnswersAfterThePageClosedTouchesNothing) {
    RelayedRegister r;
    std::optional<ReplyCutter>& relay = r.relay;
    const Product& product = r.product;
    // A QPointer, because the page is destroyed during the test and its turning null is the sign
    // that this has happened.
    QPointer<PosScreen> screen = shownScreen({1366, 768});
    screen->session().cart().put(CartLine(product), false);
    // Lets the page's first reads finish, so that the frozen request is the check started by F12.
    ASSERT_TRUE(waitUntil([&] { return screen->demoBanner()->isDone(); }));
    bool opened = false;
    whenDialogOpens([&opened](AppModalOverlay* overlay) {
        opened = true;
        overlay->reject();
    });
    relay->freeze();
    QTest::keyClick(screen->searchBox(), Qt::Key_F12);
    ASSERT_TRUE(screen->session().checkout().checking());

    screen->window()->close();
    // The page must be gone before the relay thaws; otherwise the answer could still reach a
    // living page and the test would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return screen.isNull(); }));
    relay->thaw();
    // Leaves a second for the late answer to arrive and do whatever it would do.
    QTest::qWait(1000);

    EXPECT_FALSE(opened) << "no payment dialog for a page that is gone";
    EXPECT_TRUE(newestToast().isEmpty());
    // The handler never ran and holds a reference to the local variable above, so it has to be
    // dropped before the test returns.
    forgetDialogWaits();
    closeAllWindows();
}
