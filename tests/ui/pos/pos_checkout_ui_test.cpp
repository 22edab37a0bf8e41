/*
 * Drives the payment dialog in two ways: from the selling page with F12, up to the stored sale and
 * its printed ticket, and alone through CheckoutDialog::ask with the made-up sale of
 * sampleInput(). ask() gives its result when the dialog closes, so a handler set with
 * whenDialogOpens beforehand does the clicking and must end by charging or rejecting. The other
 * tests cover the quick amounts, the warning on a large change, the layout on a phone and the way
 * through the dialog by keyboard. shoot() is the shared step behind the gallery pictures.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/settings/pos_settings.h"
#include "printing/printer_service.h"
#include "support/fake_printer.h"
#include "support/ui_helpers.h"
#include "ui/pos/checkout_dialog.h"
#include "ui/pos/pos_screen.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_switch_row.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The figures agree with each other and have to be changed together: the items add up to 100 + 130
// = 230, and 30 is the 15 % tax already inside that total (230 / 1.15 = 200). Credit, discount and
// loyalty are all on, so the dialog has every one of those options to show.
CheckoutInput sampleInput() {
    CheckoutInput input;
    input.cartTotal = 230;
    input.isv = 30;
    input.taxRate = 15;
    input.customerName = QStringLiteral("Ferretería El Sol");
    input.sellerName = QStringLiteral("Ana");
    input.canDiscount = true;
    input.canSellCredit = true;
    input.hasCustomer = true;
    input.loyaltyOn = true;
    input.customerPoints = 80;
    input.pointValue = 1;
    // Each item is name, quantity, price and amount, as in 4 x 25 = 100, then a picture name. The
    // long name in the second one tests how the row copes with text that does not fit.
    input.items = {{QStringLiteral("Arroz Maya 1 lb"), 4, 25, 100, {}},
                   {QStringLiteral("Café Maya 400 g con un nombre largo que no cabe"), 2, 65, 130,
                    QStringLiteral("no-such-picture.png")}};
    return input;
}

// The dialog over a window of `size`, changed by `setUp`, saved as `name`.
void shoot(const QString& name, QSize size, bool numberPad,
           const std::function<void(CheckoutDialog&)>& setUp) {
    auto* host = new QWidget;
    showHost(host, size.width(), size.height());
    // Set before ask(), which returns only after the dialog closes; that is also why the handler
    // may use `setUp` and `name` by reference.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<CheckoutDialog*>(overlay);
        setUp(*dialog);
        // The set-up may have shown or hidden fields, so the layout is settled before the fit is
        // checked and the picture taken.
        settleLayouts();
        expectFitsAndSave(dialog, name);
        dialog->reject();
    });
    CheckoutDialog::ask(host, sampleInput(), numberPad);
    closeAllWindows();
}

}  // namespace

TEST(PosCheckoutUi, F12OpensTheRealDialogAndACardPaymentIsSaved) {
    SellingFixture f;
    f.signInAdmin();
    f.openRegister();
    const Product product = f.addProduct(QStringLiteral("A"), 115, 10);
    PosScreen* screen = shownScreen({1366, 768});
    screen->session().cart().put(CartLine(product), false);
    bool previewed = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        // The cast is checked here, unlike in most of the tests, because this one has to prove
        // that F12 opens the payment dialog and not some other overlay.
        auto* dialog = dynamic_cast<CheckoutDialog*>(overlay);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->actionButton()->isEnabled());
        QTest::mouseClick(dialog->methodButton(CheckoutDialogState::kCard), Qt::LeftButton);
        // A card is charged for the exact total, so the amount is filled in without typing.
        EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("115.00"));
        QTest::keyClicks(dialog->last4Field(), QStringLiteral("12"));
        // Two digits are not enough to charge; the button comes back when the fourth is typed.
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        QTest::keyClicks(dialog->last4Field(), QStringLiteral("34"));
        ASSERT_TRUE(dialog->actionButton()->isEnabled());
        // The ticket preview follows the payment, so its handler is set from inside this one, just
        // before the click that charges.
        whenDialogOpens([&](AppModalOverlay* preview) {
            previewed = dynamic_cast<TicketPreviewDialog*>(preview) != nullptr;
            preview->reject();
        });
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    QTest::keyClick(screen->searchBox(), Qt::Key_F12);
    // Still false if no preview came up, or if another kind of overlay took its place.
    EXPECT_TRUE(previewed);
    // The sale is read back from the database, which shows that it was stored and not only shown
    // as charged.
    const QList<Sale> sales = SaleRepository().recent(1);
    ASSERT_EQ(sales.size(), 1);
    const QList<SalePayment> payments = SaleRepository().paymentsOf(*sales.first().id);
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments.first().method, QStringLiteral("Tarjeta"));
    // The four digits typed in two steps are kept with the payment, behind asterisks.
    EXPECT_EQ(payments.first().note, QStringLiteral("****1234"));
    EXPECT_TRUE(screen->session().cart().lines().isEmpty());
    closeAllWindows();
}

TEST(PosCheckoutUi, AnUnconfirmedTicketOffersReimprimirOnTheScreen) {
    SellingFixture f;
    f.signInAdmin();
    f.openRegister();
    const Product product = f.addProduct(QStringLiteral("A"), 115, 10);
    // With this on, the ticket goes to the printer after the payment, which is what brings up the
    // toasts checked below.
    PosSettings::autoPrint = true;
    FakePrinter printer;
    // The printer takes the ticket but gives no status, so the sale is charged while its printing
    // stays unconfirmed.
    printer.neverAnswer();
    useNetworkPrinter(printer.port());
    PosScreen* screen = shownScreen({1366, 768});
    screen->session().cart().put(CartLine(product), false);
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(static_cast<CheckoutDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    QTest::keyClick(screen->searchBox(), Qt::Key_F12);
    // Finds a live toast by its exact text. One that is already closing is passed over, since its
    // button is about to go away.
    const auto toastSaying = [](const QString& message) -> ToastHost* {
        for (ToastHost* toast : AppToast::live())
            if (toast->message() == message && !toast->isClosing())
                return toast;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] {
        return toastSaying(QStringLiteral("El ticket se mandó pero la impresora no confirmó"));
    }));
    // Looked up again because waitUntil only tells that the toast appeared, not which one it is.
    ToastHost* unconfirmed =
        toastSaying(QStringLiteral("El ticket se mandó pero la impresora no confirmó"));
    ASSERT_NE(unconfirmed->actionButton(), nullptr);
    EXPECT_EQ(unconfirmed->actionButton()->text(), QStringLiteral("Reimprimir"));

    // From here on the printer answers, so the second try can be confirmed.
    printer.answerStatusWith(FakePrinter::kOnLine);
    QTest::mouseClick(unconfirmed->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return toastSaying(QStringLiteral("El ticket salió por la impresora")); }));
    // The first ticket did reach the printer, so the reprint makes two jobs with the same content.
    ASSERT_TRUE(printer.waitForJobs(2));
    EXPECT_EQ(printer.jobs.first(), printer.jobs.last()) << "the same ticket again";
    // Printing again must not charge again: there is still one sale.
    EXPECT_EQ(SaleRepository().recent(10).size(), 1);
    // The printer service is shared by the whole program; an empty configuration keeps later tests
    // from using this fake printer.
    PrinterService::instance().saveConfig(PrinterConfig{});
    closeAllWindows();
}

TEST(PosCheckoutUi, QuickAmountsAndTheSuspiciousChange) {
    auto* host = new QWidget;
    showHost(host, 1366, 768);
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<CheckoutDialog*>(overlay);
        ASSERT_EQ(dialog->quickButtons().size(), 3);
        // For a total of 230 the second quick amount is 250, which gives 20 in change and no
        // warning.
        EXPECT_EQ(dialog->quickButtons().at(1)->text(), QStringLiteral("L 250"));
        QTest::mouseClick(dialog->quickButtons().at(1), Qt::LeftButton);
        EXPECT_EQ(dialog->receivedField()->text(), QStringLiteral("250.00"));
        EXPECT_DOUBLE_EQ(dialog->state().change(), 20);
        EXPECT_FALSE(dialog->warningBox()->isVisible());
        dialog->receivedField()->clear();
        // The comma is read as a thousands separator: 2,500 received for 230 gives 2,270 in
        // change.
        QTest::keyClicks(dialog->receivedField(), QStringLiteral("2,500"));
        EXPECT_TRUE(dialog->warningBox()->isVisible());
        // The warning only draws attention; the cashier can still charge.
        EXPECT_TRUE(dialog->actionButton()->isEnabled());
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    const std::optional<CheckoutResult> result = CheckoutDialog::ask(host, sampleInput(), false);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(result->change, 2270);
    closeAllWindows();
}

TEST(PosCheckoutUi, Gallery) {
    // One picture: the start of its file name, whether the number pad is shown, and what to do in
    // the dialog before saving it.
    struct Shot {
        const char* name;
        bool numberPad;
        std::function<void(CheckoutDialog&)> setUp;
    };
    const auto typeReceived = [](const QString& amount) {
        // The amount is copied into the lambda, which runs long after this call and its argument
        // are gone.
        return [amount](CheckoutDialog& d) {
            d.receivedField()->clear();
            QTest::keyClicks(d.receivedField(), amount);
        };
    };
    const auto pick = [](const QString& method) {
        return [method](CheckoutDialog& d) {
            QTest::mouseClick(d.methodButton(method), Qt::LeftButton);
        };
    };
    // The received amounts are chosen against the total of 230: 500 leaves 270 in change, 100
    // leaves 130 unpaid, and 2500 is the large change that brings up the warning.
    const QList<Shot> shots = {
        {"cash-pad-", true, [](CheckoutDialog&) {}},
        {"cash-received-", false, typeReceived(QStringLiteral("500"))},
        {"card-", false, pick(CheckoutDialogState::kCard)},
        {"card-error-", false,
         [](CheckoutDialog& d) {
             // Stops at two of the four digits, which is the state where charging is refused.
             QTest::mouseClick(d.methodButton(CheckoutDialogState::kCard), Qt::LeftButton);
             QTest::keyClicks(d.last4Field(), QStringLiteral("12"));
         }},
        {"transfer-", false, pick(CheckoutDialogState::kTransfer)},
        {"other-", false, pick(CheckoutDialogState::kOther)},
        {"credit-", false, typeReceived(QStringLiteral("100"))},
        {"suspicious-", false, typeReceived(QStringLiteral("2500"))},
    };
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        for (const Shot& shot : shots)
            shoot(galleryDir() + QStringLiteral("/pos-checkout-") + QLatin1String(shot.name) +
                      suffix,
                  size, shot.numberPad, shot.setUp);
    });
}

TEST(PosCheckoutUi, OnAPhoneTheDialogIsASheetOverTheWholeWindow) {
    for (const QSize size : {QSize(390, 844), QSize(1366, 768)}) {
        // The same limit decides what is expected: 390 is below 600 and counts as a phone, 1366
        // does not.
        const bool phone = size.width() < 600;
        QWidget* host = showHost(nullptr, size.width(), size.height());
        whenDialogOpens([&](AppModalOverlay* overlay) {
            settleLayouts();
            // Compares two yes-or-no answers, so it also fails if the card covers the whole window
            // on the wide screen.
            EXPECT_EQ(overlay->card()->geometry() == overlay->rect(), phone) << size.width();
            auto* dialog = static_cast<CheckoutDialog*>(overlay);
            // Typing comes before the checks below, so they hold for a dialog in use and not only
            // for one just opened.
            QTest::keyClicks(dialog->receivedField(), QStringLiteral("500"));
            EXPECT_TRUE(dialog->receivedField()->isVisible());
            for (QPushButton* quick : dialog->quickButtons())
                EXPECT_TRUE(quick->isVisible());
            EXPECT_TRUE(fitsItsWindow(dialog));
            dialog->reject();
        });
        CheckoutDialog::ask(host, sampleInput(), false);
        closeAllWindows();
    }
}

TEST(PosCheckoutUi, TabFromTheReceivedAmountReachesTheMainButton) {
    QWidget* host = showHost(nullptr, 1366, 768);
    // Both flags start at the value that fails, so the test cannot pass if the handler never runs.
    bool typingAtOpen = true;
    bool mainButtonAfterTab = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<CheckoutDialog*>(overlay);
        typingAtOpen = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
        // The field is clicked first because no field has the focus when the dialog opens.
        QTest::mouseClick(dialog->receivedField(), Qt::LeftButton);
        QTest::keyClicks(dialog->receivedField(), QStringLiteral("300"));
        QTest::keyClick(dialog->receivedField(), Qt::Key_Tab);
        mainButtonAfterTab = QApplication::focusWidget() == dialog->actionButton();
        // Space goes to the button only if Tab really reached it; otherwise the dialog is rejected
        // so that ask() can return and the checks below can report it.
        if (mainButtonAfterTab)
            QTest::keyClick(dialog->actionButton(), Qt::Key_Space);
        else
            dialog->reject();
    });
    const std::optional<CheckoutResult> result = CheckoutDialog::ask(host, sampleInput(), false);
    EXPECT_FALSE(typingAtOpen) << "no field takes the focus when the dialog opens";
    EXPECT_TRUE(mainButtonAfterTab);
    EXPECT_TRUE(result) << "Space on the main button charges";
    closeAllWindows();
}
