/*
 * Drives the cash desk page as a user does, from opening the register through movements to the
 * counted close, and checks the result both on the page and in the database. Changes made past the
 * page, such as sell() or a direct RegisterRepository call, show up after revisit() has reloaded
 * it. A reload may replace the cards, so the tests fetch them from the page again instead of
 * keeping pointers. Dialogs are answered by a handler registered before the action that opens
 * them.
 */
#include "caja_fixture.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "data/cash/register_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_close_card.h"
#include "ui/caja/caja_open_card.h"
#include "ui/caja/caja_page.h"
#include "ui/caja/caja_stat_tile.h"
#include "ui/caja/caja_summary_card.h"
#include "ui/caja/movement_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/module_pages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Gives the open register if there is one, otherwise the first of the closed ones, and nothing
// when the company has neither. After a close it therefore returns the register just closed.
std::optional<CashRegister> lastRegister() {
    const QList<CashRegister> closed = RegisterRepository().recentClosed();
    if (const std::optional<CashRegister> open = RegisterRepository().currentOpen())
        return open;
    return closed.isEmpty() ? std::nullopt : std::optional(closed.first());
}

QStringList pillsOf(QWidget* header) {
    QStringList texts;
    for (const AppPill* pill : header->findChildren<AppPill*>())
        texts << pill->text();
    return texts;
}

}  // namespace

// Works without the fixture, so it makes its own company first. The page gets no parent here and
// has to be deleted by the test.
TEST(CajaPageWiring, TheProgramPutsTheCashDeskOnTheLineOfCaja) {
    TempCompany company;
    QWidget* made = ModulePages::factoryFor(QStringLiteral("Caja"))(ShellContext{});
    EXPECT_TRUE(qobject_cast<CajaPage*>(made));
    delete made;
}

// One register through a whole day; each step builds on the sums of the one before, so a changed
// amount alters the figures that follow.
TEST_F(CajaTest, AWholeDayFromTheFloatToTheCountedClose) {
    signInAdmin();
    showCaja();
    ASSERT_TRUE(page->openCard());
    EXPECT_EQ(pillsOf(page->header()), QStringList{QStringLiteral("CAJA CERRADA")});

    typeInto(page->openCard()->floatField(), QStringLiteral("1,500.50"));
    page->openCard()->openButton()->click();
    settleLayouts();
    // A copy of the row as it is now; it has to be read again after the close to see the new
    // state.
    std::optional<CashRegister> reg = RegisterRepository().currentOpen();
    ASSERT_TRUE(reg);
    EXPECT_DOUBLE_EQ(reg->openingCash, 1500.5);
    ASSERT_TRUE(page->summaryCard());
    EXPECT_EQ(pillsOf(page->header()), QStringList{QStringLiteral("CAJA ABIERTA")});
    EXPECT_TRUE(buttonWithText(page->header(), QStringLiteral("Imprimir corte")));
    EXPECT_EQ(page->openCard(), nullptr);
    EXPECT_EQ(tileValue(QStringLiteral("EFECTIVO ESPERADO")), QStringLiteral("L 1,500.50"));
    // The number in brackets counts movements recorded by hand, and there are none yet.
    for (const char* tile : {"Ventas en efectivo", "Otros ingresos", "Gastos"})
        EXPECT_EQ(tileSubLabel(QLatin1String(tile)), QStringLiteral("(0)")) << tile;
    EXPECT_FALSE(page->summaryCard()->findChild<QWidget*>(QStringLiteral("receipt:Tarjeta")));

    sell(250, QStringLiteral("Efectivo"));
    sell(250, QStringLiteral("Tarjeta"));
    // The sales went past the page, so it still shows the old sums until it loads again.
    revisit();
    EXPECT_EQ(tileValue(QStringLiteral("EFECTIVO ESPERADO")), QStringLiteral("L 1,750.50"))
        << "the card sale leaves the expected cash alone";
    ASSERT_TRUE(page->summaryCard()->findChild<QWidget*>(QStringLiteral("receipt:Tarjeta")));
    EXPECT_TRUE(textsOnPage().contains(QStringLiteral("L 250.00")));

    paySupplier(100, QStringLiteral("Efectivo"));
    revisit();
    EXPECT_EQ(tileValue(QStringLiteral("Gastos")), QStringLiteral("L 100.00"));
    // A payment to a supplier adds to the amount of the tile but is no movement of the register,
    // so the count stays at zero.
    EXPECT_EQ(tileSubLabel(QStringLiteral("Gastos")), QStringLiteral("(0)"));

    // An expense by cheque takes no cash out of the drawer: the count rises to 1, while the tile
    // stays at L 100.00 and the expected cash at 1,750.50 − 100 = 1,650.50.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<MovementDialog*>(overlay);
        dialog->methodBox()->setCurrentText(QStringLiteral("Cheque"));
        typeInto(dialog->amountField(), QStringLiteral("80"));
        dialog->actionButton()->click();
    });
    buttonWithText(page, QStringLiteral("Registrar gasto"))->click();
    EXPECT_EQ(newestToast(), QStringLiteral("Gasto registrado: L 80.00"));
    EXPECT_EQ(tileSubLabel(QStringLiteral("Gastos")), QStringLiteral("(1)"));
    EXPECT_EQ(tileValue(QStringLiteral("Gastos")), QStringLiteral("L 100.00"));
    EXPECT_EQ(tileValue(QStringLiteral("EFECTIVO ESPERADO")), QStringLiteral("L 1,650.50"));
    // No category was picked in the dialog, so this is the one it starts with.
    EXPECT_TRUE(textsOnPage().contains(QStringLiteral("Servicios (luz/agua)")));

    QLineEdit* count = page->closeCard()->countField();
    // hasFocus() is true just for a widget in the active window, so the window is made active
    // before the focus is tested.
    QApplication::setActiveWindow(window);
    typeInto(count, QStringLiteral("1,650.50"));
    EXPECT_EQ(page->closeCard()->panelLabel()->text(), QStringLiteral("Cuadra exacto"));
    EXPECT_TRUE(count->hasFocus()) << "typing keeps the field";
    // 1,660.50 − 1,650.50 leaves 10.00 over; the panel follows each change of the text without a
    // reload.
    typeInto(count, QStringLiteral("1,660.50"));
    EXPECT_EQ(page->closeCard()->panelLabel()->text(), QStringLiteral("Sobrante"));
    EXPECT_EQ(page->closeCard()->panelAmount()->text(), QStringLiteral("L 10.00"));
    EXPECT_EQ(count, page->closeCard()->countField()) << "no rebuild while typing";
    typeInto(count, QStringLiteral("1,640.50"));
    EXPECT_EQ(page->closeCard()->panelLabel()->text(), QStringLiteral("Faltante"));
    // Back to the surplus of 10, which the toast and the stored difference must show after the
    // close.
    typeInto(count, QStringLiteral("1,660.50"));

    page->closeCard()->closeButton()->click();
    EXPECT_EQ(newestToast(), QStringLiteral("Caja cerrada. Sobrante: L 10.00"));
    reg = lastRegister();
    ASSERT_TRUE(reg);
    EXPECT_FALSE(reg->isOpen());
    EXPECT_DOUBLE_EQ(reg->difference.value_or(0), 10);
    EXPECT_TRUE(page->openCard()) << "back to the opening card";
    // The kept text has to be emptied with the close, or the next register would start with this
    // count.
    EXPECT_EQ(page->state().counted, QString());
}

// The texts live in the page state and are put back into the new widgets, which is what lets them
// outlast the cards.
TEST_F(CajaTest, WhatWasTypedOutlivesARedrawOfThePage) {
    signInAdmin();
    showCaja();
    typeInto(page->openCard()->floatField(), QStringLiteral("300"));
    revisit();
    EXPECT_EQ(page->openCard()->floatField()->text(), QStringLiteral("300"));
    page->openCard()->openButton()->click();
    settleLayouts();

    typeInto(page->closeCard()->countField(), QStringLiteral("350"));
    QTest::keyClicks(page->closeCard()->noteField(), QStringLiteral("Billete roto"));
    // Kept for comparing addresses; the field may be gone after revisit(), so it must not be used
    // through this pointer.
    const QLineEdit* before = page->closeCard()->countField();
    revisit();
    ASSERT_NE(page->closeCard()->countField(), before) << "the card was drawn again";
    EXPECT_EQ(page->closeCard()->countField()->text(), QStringLiteral("350"));
    EXPECT_EQ(page->closeCard()->noteField()->toPlainText(), QStringLiteral("Billete roto"));
    EXPECT_EQ(page->closeCard()->panelLabel()->text(), QStringLiteral("Sobrante"))
        << "the new card shows the difference of the kept count at once";
    // 350 counted against the float of 300.
    EXPECT_EQ(page->closeCard()->panelAmount()->text(), QStringLiteral("L 50.00"));

    page->closeCard()->closeButton()->click();
    const std::optional<CashRegister> closed = lastRegister();
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->note, QStringLiteral("Billete roto"));
    EXPECT_DOUBLE_EQ(closed->countedCash.value_or(0), 350);
}

TEST_F(CajaTest, TheMovementDialogReadsTheAmountAndTellsAboutOtherMethods) {
    signInAdmin();
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 0);
    showCaja();
    QStringList seen;
    // Both flags start with the opposite of what is expected, so the test also fails if the
    // handler never runs.
    bool infoWithCard = false;
    bool infoWithCash = true;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<MovementDialog*>(overlay);
        seen << dialog->actionButton()->text();
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        typeInto(dialog->amountField(), QStringLiteral("1,200"));
        seen << dialog->actionButton()->text();
        // A comma is read as a thousands separator wherever it stands and not as a decimal sign,
        // so 12,50 becomes 1,250.00. Showing the amount on the button lets the user notice this
        // before confirming.
        typeInto(dialog->amountField(), QStringLiteral("12,50"));
        seen << dialog->actionButton()->text();
        typeInto(dialog->amountField(), QStringLiteral("abc"));
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        // The field sits inside an AppInput, and that parent holds the error text.
        EXPECT_EQ(qobject_cast<AppInput*>(dialog->amountField()->parentWidget())->errorText(),
                  QStringLiteral("Escribí el monto sólo con números, como 150.50."))
            << "the field says why the button cannot confirm";
        typeInto(dialog->amountField(), QStringLiteral("12,50"));
        dialog->methodBox()->setCurrentText(QStringLiteral("Tarjeta"));
        // Read while the dialog is open, since isVisible() is false for a child of a hidden
        // window.
        infoWithCard = dialog->cashOnlyLine()->isVisible();
        dialog->methodBox()->setCurrentText(QStringLiteral("Efectivo"));
        infoWithCash = dialog->cashOnlyLine()->isVisible();
        dialog->closeButton()->click();
    });
    page->addMovement(CashMovement::kExpense);
    EXPECT_EQ(seen, QStringList({QStringLiteral("Escribí el monto"),
                                 QStringLiteral("Registrar gasto · L 1,200.00"),
                                 QStringLiteral("Registrar gasto · L 1,250.00")}));
    EXPECT_TRUE(infoWithCard);
    EXPECT_FALSE(infoWithCash);
    // A start date long before the test takes in whatever movement might have been stored.
    EXPECT_TRUE(RegisterRepository().movementsSince(QDateTime(QDate(2000, 1, 1), {})).isEmpty())
        << "Cancelar records nothing";
}

// A refused count changes nothing: the register stays open, the text stays in the field and the
// button can be used again.
TEST_F(CajaTest, AnUnreadableOrNegativeCountIsRefusedAndKept) {
    signInAdmin();
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 100);
    showCaja();
    struct Case {
        QString typed;
        QString toast;
    };
    // Empty and unreadable input share one sentence, while a readable negative number gets its
    // own.
    for (const Case& c :
         {Case{QString(), QStringLiteral("Ingresá el efectivo contado.")},
          Case{QStringLiteral("cien"), QStringLiteral("Ingresá el efectivo contado.")},
          Case{QStringLiteral("-5"),
               QStringLiteral("El efectivo contado no puede ser negativo.")}}) {
        typeInto(page->closeCard()->countField(), c.typed);
        page->closeCard()->closeButton()->click();
        EXPECT_EQ(newestToast(), c.toast) << c.typed.toStdString();
        EXPECT_TRUE(RegisterRepository().currentOpen()) << c.typed.toStdString();
        EXPECT_EQ(page->closeCard()->countField()->text(), c.typed);
        EXPECT_TRUE(page->closeCard()->closeButton()->isEnabled()) << "busy was cleared";
    }
    // Zero is a valid count, unlike an empty field, and leaves the whole float of 100 missing.
    typeInto(page->closeCard()->countField(), QStringLiteral("0"));
    page->closeCard()->closeButton()->click();
    EXPECT_EQ(newestToast(), QStringLiteral("Caja cerrada. Faltante: L 100.00"));
}

TEST_F(CajaTest, ACashierMayRecordIncomeButNeedsTheRightsToTakeOutAndToClose) {
    // With no permissions at all the cashier may still record income; closing and taking money out
    // are each refused with their own sentence.
    signInCashier({});
    RegisterRepository().open(std::nullopt, QStringLiteral("Carla"), 100);
    showCaja();
    typeInto(page->closeCard()->countField(), QStringLiteral("100"));
    page->closeCard()->closeButton()->click();
    EXPECT_EQ(newestToast(), QStringLiteral("Solo un administrador o un cajero con permiso para "
                                            "cerrar la caja puede hacer esto."));
    EXPECT_TRUE(RegisterRepository().currentOpen());

    bool dialogOpened = false;
    // No dialog is expected here, so a timer looks for one. Should one open after all, it is
    // closed, because addMovement() would otherwise not return.
    QTimer::singleShot(300, [&] {
        if (auto* dialog = qobject_cast<AppModalOverlay*>(QApplication::activeModalWidget())) {
            dialogOpened = true;
            dialog->close();
        }
    });
    page->addMovement(CashMovement::kExpense);
    // Outlasts the 300 ms of the timer, so that it has fired before dialogOpened is checked and
    // while the variable it refers to still exists.
    QTest::qWait(350);
    EXPECT_EQ(newestToast(), QStringLiteral("Solo un administrador o un cajero con permiso para "
                                            "sacar dinero de la caja puede hacer esto."));
    EXPECT_FALSE(dialogOpened);

    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<MovementDialog*>(overlay);
        typeInto(dialog->amountField(), QStringLiteral("40"));
        dialog->actionButton()->click();
    });
    buttonWithText(page, QStringLiteral("Otro ingreso"))->click();
    EXPECT_EQ(newestToast(), QStringLiteral("Ingreso registrado: L 40.00"));
    EXPECT_EQ(tileValue(QStringLiteral("Otros ingresos")), QStringLiteral("L 40.00"));
    // The float of 100 plus the 40 just recorded in cash.
    EXPECT_EQ(tileValue(QStringLiteral("EFECTIVO ESPERADO")), QStringLiteral("L 140.00"));
}

TEST_F(CajaTest, AnOpeningOrClosingMadeElsewhereIsRefusedWithTheRepositorysSentence) {
    signInAdmin();
    showCaja();
    typeInto(page->openCard()->floatField(), QStringLiteral("300"));
    // Opened past the page, as another PC would do it, so the page still offers its opening card
    // and finds out when the button is pressed.
    RegisterRepository().open(std::nullopt, QStringLiteral("Otra PC"), 50);
    page->openCard()->openButton()->click();
    EXPECT_EQ(newestToast(), QStringLiteral("Ya hay una caja abierta."));
    ASSERT_TRUE(page->openCard()) << "the page shows the opening card until its next reload";
    EXPECT_EQ(page->openCard()->floatField()->text(), QStringLiteral("300"));
    EXPECT_TRUE(page->openCard()->openButton()->isEnabled());

    revisit();
    ASSERT_TRUE(page->closeCard());
    typeInto(page->closeCard()->countField(), QStringLiteral("50"));
    // The page is showing this register as open while it is closed directly here, so its own
    // attempt must fail.
    const CashRegister open = *RegisterRepository().currentOpen();
    RegisterRepository().close(open, 50, {}, {});
    page->closeCard()->closeButton()->click();
    EXPECT_EQ(newestToast(), QStringLiteral("Esa caja ya estaba cerrada."));
    EXPECT_EQ(page->closeCard()->countField()->text(), QStringLiteral("50"));
    EXPECT_TRUE(page->closeCard()->closeButton()->isEnabled());
}

TEST_F(CajaTest, ANegativeOrUnreadableFloatOpensNothing) {
    signInAdmin();
    showCaja();
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("-5"), QStringLiteral("El monto no puede ser negativo.")},
        {QStringLiteral("mil"), QStringLiteral("Escribí el monto sólo con números, como 150.50.")},
        {QString(), QStringLiteral("Escribí el monto.")},
    };
    // Each refusal shows its sentence at the field, not as a toast, and leaves the typed text for
    // correction.
    for (const auto& [typed, sentence] : cases) {
        typeInto(page->openCard()->floatField(), typed);
        page->openCard()->openButton()->click();
        EXPECT_EQ(page->openCard()->floatInput()->errorText(), sentence) << typed.toStdString();
        EXPECT_FALSE(RegisterRepository().currentOpen());
        EXPECT_EQ(page->openCard()->floatField()->text(), typed);
    }
    // A drawer may start empty: zero opens a register, in contrast to an empty field.
    typeInto(page->openCard()->floatField(), QStringLiteral("0"));
    page->openCard()->openButton()->click();
    ASSERT_TRUE(RegisterRepository().currentOpen());
    EXPECT_DOUBLE_EQ(RegisterRepository().currentOpen()->openingCash, 0);
}

TEST_F(CajaTest, AFailedReloadKeepsThePageAndSaysWhy) {
    signInAdmin();
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 100);
    showCaja();
    QWidget* summary = page->summaryCard();
    // With the table renamed the queries on it fail, which makes the reload stop with a real
    // database error.
    company.db().execute(QStringLiteral("ALTER TABLE cash_movements RENAME TO cash_movements_x"));
    revisit();
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo actualizar la caja: ")))
        << newestToast().toStdString();
    // The same address means that the card was not rebuilt; the old figures stay readable after
    // the failure.
    EXPECT_EQ(page->summaryCard(), summary) << "what was shown stays";
    EXPECT_EQ(tileValue(QStringLiteral("EFECTIVO ESPERADO")), QStringLiteral("L 100.00"));
    // Gives the table its name back before the fixture is torn down.
    company.db().execute(QStringLiteral("ALTER TABLE cash_movements_x RENAME TO cash_movements"));
}

// Checks two ways of putting off a reload: requests made under an open dialog become a single one
// afterwards, and a request made during a reload waits for its end.
TEST_F(CajaTest, AReloadAskedForUnderTheDialogRunsOnceAfterIt) {
    signInAdmin();
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 100);
    showCaja();
    // Each finished load emits changed once, so the size of the spy is the number of loads.
    QSignalSpy loads(&page->state(), &CajaPageState::changed);
    int loadsWhileOpen = -1;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        // Asks for a reload directly and again by leaving the module and coming back. The short
        // wait then gives a wrongly started load the chance to show up.
        page->reload();
        kActiveModule().set(QStringLiteral("POS"));
        kActiveModule().set(CajaPage::kModuleLabel);
        QTest::qWait(20);
        loadsWhileOpen = static_cast<int>(loads.size());
        dialog->close();
    });
    page->addMovement(CashMovement::kIncome);
    EXPECT_EQ(loadsWhileOpen, 0);
    EXPECT_TRUE(waitUntil([&] { return loads.size() >= 1; }));
    // One load has arrived by now; the extra wait would reveal a second one, if the requests had
    // not been merged.
    QTest::qWait(30);
    EXPECT_EQ(loads.size(), 1);

    // Asked for while a reload is being stored: it runs after it, not inside.
    loads.clear();
    // −1 means that the handler has not run yet. The second load emits changed too, and without
    // this guard it would ask for another reload each time.
    qsizetype loadsInsideTheFirst = -1;
    const QMetaObject::Connection nested =
        QObject::connect(&page->state(), &CajaPageState::changed, page, [&] {
            if (loadsInsideTheFirst >= 0)
                return;
            page->reload();
            // Still 1 directly after the nested call, which shows that the call came back without
            // loading.
            loadsInsideTheFirst = loads.size();
        });
    page->reload();
    // The handler refers to local variables of this test, so it is removed before they go out of
    // scope.
    QObject::disconnect(nested);
    EXPECT_EQ(loadsInsideTheFirst, 1);
    // The postponed load has run by the time the outer reload() returns, so no waiting is needed.
    EXPECT_EQ(loads.size(), 2);
}

TEST_F(CajaTest, SideBySideAboveNineEightyAndTilesByWidth) {
    EXPECT_FALSE(CajaPage::sideBySide(980));
    EXPECT_TRUE(CajaPage::sideBySide(981));
    struct Case {
        int width;
        int columns;
    };
    // Five columns above 760, three from 421 to 760 and two up to 420, tested on both sides of
    // each limit.
    for (const Case& c : {Case{800, 5}, Case{761, 5}, Case{760, 3}, Case{500, 3}, Case{421, 3},
                          Case{420, 2}, Case{400, 2}})
        EXPECT_EQ(CajaSummaryCard::columnsFor(c.width), c.columns) << c.width;

    signInAdmin();
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 100);
    showCaja(1366, 768);
    ASSERT_TRUE(page->showsSideBySide());
    // mapTo() brings both positions into the page's coordinates; the same height means that the
    // cards stand side by side.
    EXPECT_EQ(page->summaryCard()->mapTo(page, QPoint()).y(),
              page->closeCard()->mapTo(page, QPoint()).y());
    window->resize(900, 768);
    settleLayouts();
    ASSERT_FALSE(page->showsSideBySide());
    EXPECT_GT(page->closeCard()->mapTo(page, QPoint()).y(),
              page->summaryCard()->mapTo(page, QPoint()).y());

    for (const Case& c : {Case{800, 5}, Case{500, 3}, Case{400, 2}}) {
        // The limits apply to the width inside the card, which is 40 less than its own. For 400
        // this matters: the card is 440 wide, and taking that figure would give three columns
        // instead of two.
        page->summaryCard()->setFixedWidth(c.width + 40);
        settleLayouts();
        const auto tiles = page->summaryCard()->tiles();
        int inFirstRow = 0;
        // Tiles at the same height as the first one form the first row, so their number is the
        // number of columns really laid out.
        for (const QWidget* tile : tiles)
            inFirstRow += tile->y() == tiles.first()->y() ? 1 : 0;
        EXPECT_EQ(inFirstRow, c.columns) << c.width;
    }
}
