/*
 * Tests the gate that stands in for the selling layout while no cash register is open. The first
 * two tests call the session's checkout directly, with the fixture's prompts giving the amount a
 * cashier would type; the later ones click and type in the real page. The page keeps its own idea
 * of whether a register is open, so several tests change the database behind its back and check
 * when it finds out: on a recheck, on F12 or when a payment is confirmed.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "data/cash/register_repository.h"
#include "data/sales/sale_repository.h"
#include "db/sqlite_connection.h"
#include "db/sqlite_db.h"
#include "support/ui_helpers.h"
#include "ui/pos/checkout_dialog.h"
#include "ui/pos/closed_register_gate.h"
#include "ui/pos/opening_cash_dialog.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/art/caja_cerrada_art.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/inputs/app_search_field.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

TEST(PosGate, TheOpeningCashIsReadWithoutItsCommas) {
    struct Case {
        const char* typed;
        double opened;
    };
    // Commas are dropped and the point is the decimal mark, so "1.500,50" becomes 1.50050. A plain
    // 0 is accepted as an amount.
    const QList<Case> cases = {{"1,500.50", 1500.5}, {"1.500,50", 1.5005}, {"0", 0}};
    for (const Case& c : cases) {
        // A new fixture for each case, because the register opened by the one before would make
        // the next opening fail.
        SellingFixture f;
        f.session().load();
        ASSERT_FALSE(f.session().checkout().registerOpen());
        f.prompts.openingCashText = QString::fromUtf8(c.typed);
        f.session().checkout().openRegister();
        const std::optional<CashRegister> open = RegisterRepository().currentOpen();
        ASSERT_TRUE(open) << c.typed;
        // "1.500,50" reads 1.5005; the register keeps it to the cent.
        EXPECT_NEAR(open->openingCash, c.opened, 0.005) << c.typed;
        EXPECT_TRUE(f.session().checkout().registerOpen()) << "the page read again";
        EXPECT_EQ(f.prompts.successes,
                  QStringList{QStringLiteral("Caja abierta · ya podés vender")});
    }
}

TEST(PosGate, RefusalsAreToldAndCancelDoesNothing) {
    SellingFixture f;
    f.session().load();
    // No amount has been set in the prompts yet, which counts as the cashier cancelling: no
    // register and no message.
    f.session().checkout().openRegister();
    EXPECT_FALSE(RegisterRepository().hasOpen());
    EXPECT_TRUE(f.prompts.toasts.isEmpty() && f.prompts.successes.isEmpty()) << "cancelled";

    // A negative number is readable but not allowed, while "abc" below is not a number at all;
    // each has its own message and neither opens a register.
    f.prompts.openingCashText = QStringLiteral("-5");
    f.session().checkout().openRegister();
    EXPECT_EQ(
        f.prompts.toasts,
        QStringList{QStringLiteral("No se pudo abrir la caja: El monto no puede ser negativo.")});
    EXPECT_FALSE(f.session().checkout().registerOpen());
    f.prompts.openingCashText = QStringLiteral("abc");
    f.session().checkout().openRegister();
    EXPECT_EQ(f.prompts.toasts.last(),
              QStringLiteral("No se pudo abrir la caja: Escribí el monto sólo con números, como "
                             "150.50."));
    EXPECT_FALSE(RegisterRepository().hasOpen());

    // Another PC opens a register meanwhile.
    RegisterRepository().open(std::nullopt, QStringLiteral("Otra caja"), 100);
    f.prompts.openingCashText = QStringLiteral("50");
    f.session().checkout().openRegister();
    EXPECT_EQ(f.prompts.toasts.last(),
              QStringLiteral("No se pudo abrir la caja: Ya hay una caja abierta."));
    // The refusal alone does not change what the page believes; recheckRegister() reads the
    // database again and finds the other register.
    EXPECT_FALSE(f.session().checkout().registerOpen());
    f.session().checkout().recheckRegister();
    EXPECT_TRUE(f.session().checkout().registerOpen());
}

TEST(PosGate, TheGateReplacesTheSellingLayoutUntilARegisterOpens) {
    SellingFixture f;
    // Built by hand because shownScreen() would open a register, and the gate would not be there.
    auto* screen = new PosScreen;
    showHost(screen, 1366, 768);
    ASSERT_TRUE(waitUntil([&] { return !screen->session().loading(); }));
    ASSERT_TRUE(screen->gate()->isVisible());
    EXPECT_FALSE(screen->searchBox()->isVisible());
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<OpeningCashDialog*>(overlay);
        // Selecting everything makes the typed amount replace whatever the field already holds.
        dialog->field()->selectAll();
        QTest::keyClicks(dialog->field(), QStringLiteral("1,500.50"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
    });
    QTest::mouseClick(screen->gate()->openButton(), Qt::LeftButton);
    // Read from the database, so the typed amount went all the way from the dialog to the stored
    // register.
    EXPECT_DOUBLE_EQ(RegisterRepository().currentOpen()->openingCash, 1500.5);
    EXPECT_FALSE(screen->gate()->isVisible());
    EXPECT_TRUE(screen->searchBox()->isVisible());

    // Closed from the cash desk: charging finds out and the gate comes back.
    {
        // A second connection to the same file plays the other program. The braces end it before
        // the page is used again.
        SqliteDb other(f.company().dbPath());
        other.execute(QStringLiteral("UPDATE cash_registers SET status = 'closed'"));
    }
    screen->session().cart().put(CartLine(f.addProduct(QStringLiteral("A"), 10, 5)), false);
    // Qt sends window shortcuts only to the active window, so the page's window is made active
    // before F12 is pressed.
    QApplication::setActiveWindow(screen->window());
    QTest::keyClick(screen->searchBox(), Qt::Key_F12);
    // No dialog handler is waiting here: the closed register has to be noticed before any payment
    // dialog opens.
    EXPECT_FALSE(screen->session().checkout().registerOpen());
    EXPECT_TRUE(screen->gate()->isVisible());
    RegisterRepository().open(std::nullopt, QStringLiteral("Otra caja"), 0);
    // The recheck button only looks for an open register, finds the one opened just above and
    // brings the selling layout back.
    QTest::mouseClick(screen->gate()->recheckButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->searchBox()->isVisible());
    closeAllWindows();
}

TEST(PosGate, ARegisterClosedWhileThePaymentDialogIsOpenBringsTheGateBackAndKeepsTheCart) {
    SellingFixture f;
    f.signInAdmin();
    const Product product = f.addProduct(QStringLiteral("A"), 115, 10);
    PosScreen* screen = shownScreen({1366, 768});
    screen->session().cart().put(CartLine(product), false);
    whenDialogOpens([&f](AppModalOverlay* overlay) {
        auto* dialog = dynamic_cast<CheckoutDialog*>(overlay);
        ASSERT_TRUE(dialog);
        // Another PC closes the register before the cashier confirms.
        SqliteDb other(f.company().dbPath());
        // Given its own connection, this repository closes the register as another computer would,
        // after the payment dialog had already opened.
        const RegisterRepository registers(&other);
        registers.close(*registers.currentOpen(), 0, {}, {});
        // Confirming is the moment the closed register is found out: the sale is not saved and the
        // page returns to the gate.
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    QApplication::setActiveWindow(screen->window());
    QTest::keyClick(screen->searchBox(), Qt::Key_F12);

    EXPECT_TRUE(screen->gate()->isVisible());
    EXPECT_FALSE(screen->searchBox()->isVisible());
    EXPECT_EQ(newestToast(),
              QStringLiteral("La caja se cerró mientras cobrabas. Abrí la caja y cobrá de nuevo."));
    EXPECT_TRUE(SaleRepository().recent(1).isEmpty()) << "nothing saved";
    // The cart has to survive, because the message asks the cashier to open a register and charge
    // again.
    EXPECT_EQ(screen->session().cart().lines().size(), 1) << "the cart kept";
    settleLayouts();
    expectFitsAndSave(screen->window(),
                      galleryDir() + QStringLiteral("/pos-gate-closed-while-charging-light.png"));

    // The second half follows that advice: open a register from the gate, then charge the cart
    // that was kept.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<OpeningCashDialog*>(overlay);
        QTest::keyClicks(dialog->field(), QStringLiteral("500"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
    });
    QTest::mouseClick(screen->gate()->openButton(), Qt::LeftButton);
    ASSERT_TRUE(screen->searchBox()->isVisible());
    whenDialogOpens([](AppModalOverlay* overlay) {
        // The ticket preview comes after the charge, so its handler is set before the click and
        // simply dismisses it.
        whenDialogOpens([](AppModalOverlay* preview) { preview->reject(); });
        QTest::mouseClick(static_cast<CheckoutDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    QApplication::setActiveWindow(screen->window());
    QTest::keyClick(screen->searchBox(), Qt::Key_F12);
    EXPECT_EQ(SaleRepository().recent(1).size(), 1) << "charged once the register is open";
    EXPECT_TRUE(screen->session().cart().lines().isEmpty());
    closeAllWindows();
}

TEST(PosGate, EnterOnTheGateOpensTheOpeningFloatPromptAndThenTheCodeBoxHasTheKeyboard) {
    SellingFixture f;
    auto* screen = new PosScreen;
    showHost(screen, 1366, 768);
    ASSERT_TRUE(waitUntil([&] { return !screen->session().loading(); }));
    ASSERT_TRUE(screen->gate()->isVisible());
    // Being the default button is what lets Enter open the prompt without a click.
    EXPECT_TRUE(screen->gate()->openButton()->isDefault());
    // Set only by the handler, so it shows that Enter really brought up the prompt.
    bool asked = false;
    whenDialogOpens([&asked](AppModalOverlay* overlay) {
        asked = true;
        auto* dialog = static_cast<OpeningCashDialog*>(overlay);
        dialog->field()->selectAll();
        QTest::keyClicks(dialog->field(), QStringLiteral("200"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
    });
    // Where the keyboard's Enter goes: the window that has the keyboard.
    ASSERT_TRUE(QGuiApplication::focusWindow());
    // The key goes to the window and not to a chosen widget, so Qt decides who receives it, as
    // with a real keyboard.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    EXPECT_TRUE(asked);
    ASSERT_TRUE(RegisterRepository().hasOpen());
    EXPECT_DOUBLE_EQ(RegisterRepository().currentOpen()->openingCash, 200);
    EXPECT_TRUE(screen->searchBox()->isVisible());
    // With the keyboard already in the code box, the cashier can start entering products without a
    // click.
    EXPECT_EQ(QApplication::focusWidget(), screen->searchBox());
    closeAllWindows();
}

TEST(PosGate, TheCardIsCompactBelow520AndShoots) {
    // The two widths sit on either side of the limit: 519 gets the small drawing of 168, 520 the
    // full one of 200.
    for (const auto& [width, art] : {std::pair{519, 168}, std::pair{520, 200}}) {
        // The two actions do nothing because no button is pressed here; only sizes are measured.
        auto* gate = new ClosedRegisterGate([] {}, [] {});
        showHost(gate, width, 700);
        settleLayouts();
        EXPECT_EQ(gate->art()->width(), art) << width;
        // Whole-number division drops the fraction: 168 * 170 / 220 gives 129, and 200 * 170 / 220
        // gives 154.
        EXPECT_EQ(gate->art()->height(), art * 170 / 220) << width;
        closeAllWindows();
    }
    // Each shot builds a new gate and closes it, so no window from one size is left over for the
    // next.
    forEachGalleryShot([](const QString& suffix, QSize size) {
        auto* gate = new ClosedRegisterGate([] {}, [] {});
        showHost(gate, size.width(), size.height());
        settleLayouts();
        expectFitsAndSave(gate->window(), galleryDir() + QStringLiteral("/pos-gate-") + suffix);
        closeAllWindows();
    });
}
