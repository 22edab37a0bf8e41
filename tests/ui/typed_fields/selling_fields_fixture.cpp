// The selling, cash desk and expenses forms: each typed the way a cashier
// types, on a fresh company, with the button that would store it pressed.

#include "ui/typed_fields/typed_field_case.h"

#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/company/local_db.h"
#include "data/finance/expense_repository.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "selling/cart_line.h"
#include "support/fixed_clock.h"
#include "support/selling_fixture.h"
#include "support/temp_company.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_open_card.h"
#include "ui/caja/caja_page.h"
#include "ui/expenses/expense_dialog.h"
#include "ui/expenses/expenses_page.h"
#include "ui/pos/cart_line_row.h"
#include "ui/pos/checkout_dialog.h"
#include "ui/pos/closed_register_gate.h"
#include "ui/pos/opening_cash_dialog.h"
#include "ui/pos/pos_screen.h"
#include "ui/pos/qty_stepper.h"
#include "ui/pos/quantity_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Logs in with the factory PIN, which a company just created still takes. The attempts that build
// a bare TempCompany call this before the page is made and log out at the end, because the service
// is a single instance that outlives the company.
void signInAdmin() {
    EXPECT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
}

// A COUNT query gives one row even when the table is empty, so first() has a row to read and no
// sales comes back as 0.
qint64 storedSales() {
    return LocalDb::instance()
        .database()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM sales"))
        .first()
        .toInt(QStringLiteral("n"));
}

// Returns once the session has finished loading, so that a cart line put in or a button clicked
// next meets a ready screen. The callers end with closeAllWindows().
PosScreen* shownPos() {
    auto* screen = new PosScreen;
    showHost(screen, 1366, 768);
    EXPECT_TRUE(waitUntil([screen] { return !screen->session().loading(); }));
    return screen;
}

// What one open dialog showed: the sentences, and whether it stayed with the
// text; a dialog that closed by itself accepted the text.
void readDialog(AppDialog* dialog, QLineEdit* field, const QString& typed, FieldAttempt& seen,
                const QStringList& more = {}) {
    // A dialog already closed leaves `seen` untouched: no sentences and `keptTyped` false, which
    // is how a stored value looks to the caller.
    if (!dialog->isVisible())
        return;
    // The error and the text are read before the close button is clicked, while the dialog still
    // shows them.
    seen.sentences << errorUnder(field) << more;
    seen.keptTyped = field->text() == typed;
    dialog->closeButton()->click();
}

// Here the field sits on the page itself, so there is no dialog to wait for: the text is typed
// into the card, its button is clicked, and the result is read straight after.
FieldAttempt cajaOpeningCash(const QString& typed) {
    TempCompany company;
    signInAdmin();
    auto* page = new CajaPage;
    showHost(page, 1366, 768);
    EXPECT_TRUE(waitUntil([page] { return !page->state().loading(); }));
    settleLayouts();
    // A QPointer because an opening that succeeds may replace the card and destroy this field. The
    // pointer then turns null and the check below skips reading it, where a plain pointer would
    // dangle.
    const QPointer<QLineEdit> field = page->openCard()->floatField();
    retypeField(field, typed);
    QTest::mouseClick(page->openCard()->openButton(), Qt::LeftButton);
    FieldAttempt seen;
    // Asked of the repository and not of the page, so it tells what was stored whatever the screen
    // shows.
    seen.storedNothing = !RegisterRepository().hasOpen();
    if (field) {
        seen.sentences << errorUnder(field);
        seen.keptTyped = field->text() == typed;
    }
    // Added even when the field is gone or has no error, since a refusal may be told in a toast
    // instead.
    seen.sentences << newestToast();
    closeAllWindows();
    AuthService::instance().logout();
    return seen;
}

FieldAttempt gateOpeningCash(const QString& typed) {
    SellingFixture f;
    f.signInAdmin();
    PosScreen* screen = shownPos();
    FieldAttempt seen;
    // Set before the click on the gate further down, because the dialog is handled while that
    // click is being processed. The lambda fills `seen` by reference, so the register is asked
    // about only after it has run.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<OpeningCashDialog*>(overlay);
        retypeField(dialog->field(), typed);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        readDialog(dialog, dialog->field(), typed, seen);
    });
    QTest::mouseClick(screen->gate()->openButton(), Qt::LeftButton);
    seen.storedNothing = !RegisterRepository().hasOpen();
    seen.sentences << newestToast();
    closeAllWindows();
    return seen;
}

// The payment dialog of a cart of one product of L 115, opened with F5:
// `fieldOf` readies the dialog and names the field typed into.
FieldAttempt checkoutField(const std::function<QLineEdit*(CheckoutDialog&)>& fieldOf,
                           const QString& typed, bool tips = false) {
    SellingFixture f;
    f.signInAdmin();
    f.openRegister();
    if (tips) {
        // The stored business is read, changed and written back whole, which keeps its other
        // settings. This comes before the screen is built, so the payment dialog finds tips
        // already on when `fieldOf` asks for the tip field.
        Business business = BusinessRepository().get();
        business.tipEnabled = true;
        business.tipRate = 10;
        BusinessRepository().update(business);
    }
    const Product product = f.addProduct(QStringLiteral("A"), 115, 10);
    PosScreen* screen = shownPos();
    // Put straight into the session's cart with no search or scan, as the attempt is about the
    // payment dialog alone.
    screen->session().cart().put(CartLine(product), false);
    FieldAttempt seen;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = dynamic_cast<CheckoutDialog*>(overlay);
        // A failed ASSERT leaves only this lambda; the rest of checkoutField still runs.
        ASSERT_TRUE(dialog);
        QLineEdit* field = fieldOf(*dialog);
        retypeField(field, typed);
        // A sale that goes through shows its ticket: closed unprinted.
        whenDialogOpens([](AppModalOverlay* preview) { preview->reject(); }, dialog);
        // The wait for the ticket is already set, because a valid text makes this click charge the
        // sale and a second dialog can follow.
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        // The status title goes along as one more sentence, since a refusal may show there and not
        // under the field. It is read before readDialog looks at visibility, so the dialog object
        // must still exist at this point even if it has closed.
        readDialog(dialog, field, typed, seen, {dialog->state().statusTitle()});
    });
    QTest::keyClick(screen->searchBox(), Qt::Key_F5);
    // Charging can go on after the dialog has closed. Counting the sales before it ends could find
    // 0 for a payment that was accepted.
    EXPECT_TRUE(waitUntil([screen] { return !screen->session().checkout().charging(); }));
    seen.storedNothing = storedSales() == 0;
    // After a refused text no ticket appears, so its wait is still pending. Dropped here, it
    // cannot catch a dialog of the next attempt.
    forgetDialogWaits();
    closeAllWindows();
    return seen;
}

FieldAttempt expenseAmount(const QString& typed) {
    // Declared before the company, so the time is already fixed when the company is created and
    // stays fixed until after it is gone.
    const FixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    TempCompany company;
    signInAdmin();
    auto* page = new ExpensesPage;
    showHost(page, 1366, 768);
    // Used twice: before the dialog is opened, and after it closes, when a saved expense may have
    // made the page load again.
    const auto settled = [page] { return page->settled() && !page->loading(); };
    EXPECT_TRUE(waitUntil(settled));
    FieldAttempt seen;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<AppDialog*>(overlay);
        // The amount field belongs to an ExpenseDialog found inside the overlay, while the button
        // and the closing belong to the AppDialog around it. That is why the overlay is cast to
        // AppDialog.
        QLineEdit* field = dialog->findChild<ExpenseDialog*>()->amountField();
        retypeField(field, typed);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        readDialog(dialog, field, typed, seen);
    });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil(settled));
    seen.storedNothing = ExpenseRepository().list().isEmpty();
    closeAllWindows();
    AuthService::instance().logout();
    return seen;
}

// The quantity of a line of rope (sold by the metre), typed in the dialog
// that tapping the line's quantity opens.
FieldAttempt lineQuantity(const QString& typed) {
    SellingFixture f;
    f.signInAdmin();
    f.openRegister();
    Product rope = f.addProduct(QStringLiteral("M"), 20, 100, QStringLiteral("Mecate"));
    // Fractions are switched on both in the stored product and in this copy, which then goes into
    // the cart line, so 1.5 and 2.5 are quantities the line can have.
    rope.fraction = true;
    ProductRepository().update(rope);
    PosScreen* screen = shownPos();
    screen->session().cart().put(CartLine(rope, std::nullopt, std::nullopt, 1.5), false);
    // The row of the new line has to be laid out before its quantity can be clicked.
    settleLayouts();
    FieldAttempt seen;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<QuantityDialog*>(overlay);
        retypeField(dialog->field(), typed);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        readDialog(dialog, dialog->field(), typed, seen);
    });
    QTest::mouseClick(screen->lines().at(0)->stepper()->quantity(), Qt::LeftButton);
    const QList<CartLine>& lines = screen->session().cart().lines();
    // Nothing reaches the database here; storing means changing the cart line. It starts at 1.5,
    // so the valid 2.5 makes this false, while a refused text leaves one line of 1.5 and makes it
    // true.
    seen.storedNothing = lines.size() == 1 && lines.at(0).qty == 1.5;
    seen.sentences << newestToast();
    closeAllWindows();
    return seen;
}

QLineEdit* received(CheckoutDialog& dialog) {
    return dialog.receivedField();
}

// The last four digits are filled in so that the amount is the only thing left to refuse. The card
// method is chosen first because both fields belong to it.
QLineEdit* cardAmount(CheckoutDialog& dialog) {
    QTest::mouseClick(dialog.methodButton(CheckoutDialogState::kCard), Qt::LeftButton);
    QTest::keyClicks(dialog.last4Field(), QStringLiteral("1234"));
    return dialog.amountField();
}

QLineEdit* discountInMoney(CheckoutDialog& dialog) {
    return dialog.discountField();
}

// Switches the discount to its second segment before handing over the field. The money variant
// uses the same accessor with no click, so it depends on the dialog starting in money.
QLineEdit* discountInPercent(CheckoutDialog& dialog) {
    QTest::mouseClick(dialog.discountToggle()->segments().at(1), Qt::LeftButton);
    return dialog.discountField();
}

// Needs checkoutField to be called with `tips` true.
QLineEdit* tip(CheckoutDialog& dialog) {
    return dialog.tipField();
}

TypedFieldCase checkoutCase(const QString& where, const TypedRule& rule,
                            QLineEdit* (*fieldOf)(CheckoutDialog&), const QString& valid,
                            bool tips = false) {
    // `fieldOf` and `tips` are captured by value because the case is run long after this function
    // has returned.
    return {where, rule,
            [fieldOf, tips](const QString& typed) { return checkoutField(fieldOf, typed, tips); },
            valid};
}

}  // namespace

std::vector<TypedFieldCase> sellingFields(TypedKind kind) {
    // Taken from the dialog's own state, so the expected sentences come from the rule the dialog
    // declares and not from a copy kept here.
    const TypedRule paid = CheckoutDialogState::amountRule();
    switch (kind) {
        case TypedKind::amount:
            // The valid texts must let the whole form go through, not just the field: with a cart
            // of 115, a cash payment of 200 covers it and a card payment of 115 matches it. The
            // expense rule adds aboveZero(), so a zero amount is not valid there.
            return {
                {QStringLiteral("Caja · Abrir caja · Efectivo inicial"), TypedRule::amount(),
                 cajaOpeningCash, QStringLiteral("500")},
                {QStringLiteral("Venta · La caja está cerrada · Abrir caja · Efectivo inicial"),
                 TypedRule::amount(), gateOpeningCash, QStringLiteral("1,500.50")},
                checkoutCase(QStringLiteral("Cobrar · Monto recibido"), paid, received,
                             QStringLiteral("200")),
                checkoutCase(QStringLiteral("Cobrar · Tarjeta · Monto"), paid, cardAmount,
                             QStringLiteral("115")),
                checkoutCase(QStringLiteral("Cobrar · Descuento (L)"), paid, discountInMoney,
                             QStringLiteral("10")),
                checkoutCase(QStringLiteral("Cobrar · Servicio"), paid, tip, QStringLiteral("5"),
                             true),
                {QStringLiteral("Gastos · Nuevo gasto · Monto"), TypedRule::amount().aboveZero(),
                 expenseAmount, QStringLiteral("350.75")},
            };
        case TypedKind::quantity:
            return {{QStringLiteral("Venta · Cantidad de la línea"), CartLine::typedQuantity(),
                     lineQuantity, QStringLiteral("2.5")}};
        case TypedKind::percentage:
            // An optional rule takes an empty text, so badTextsFor leaves that one out for this
            // field.
            return {checkoutCase(QStringLiteral("Cobrar · Descuento (%)"),
                                 TypedRule::percentage().optional().orZero(), discountInPercent,
                                 QStringLiteral("10"))};
        case TypedKind::stock:
            // No stock field belongs to these forms; an empty list adds nothing to the table.
            return {};
    }
    // Reached only by a kind that has no case above.
    return {};
}

std::vector<TypedFieldCase> sellingNames() {
    return {};
}
