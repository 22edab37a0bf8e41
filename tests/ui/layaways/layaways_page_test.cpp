/*
 * Checks what the page shows and what reaches the database when layaways are created, paid,
 * delivered and cancelled. The usual path is to write products and customers, show the page, work
 * a dialog through the harness and then compare the toast, the rows and the tables. Expectations
 * about a dialog's own state run inside its handler, while it is open; those about the saved
 * result come after it. The `LayawaysPageOnBoth` tests repeat the same steps on each executor.
 */
#include "layaways_page_fixture.h"

#include "auth/permission_refusal.h"
#include "data/sales/layaway_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/layaways/layaways_page.h"
#include "ui/layaways/new_layaway_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QPushButton* actionOf(AppModalOverlay* overlay) {
    return static_cast<AppDialog*>(overlay)->actionButton();
}

// Plays both halves of a user's choice, the new index and the `activated` signal, since setting
// the index in code does not send the signal.
void chooseCustomer(NewLayawayDialog* dialog, int index) {
    dialog->customerBox()->setCurrentIndex(index);
    Q_EMIT dialog->customerBox()->activated(index);
}

// Lists the row's actions in the order the page offers them. Tests look at the first to tell
// whether a layaway can be paid or delivered. The row has to exist, as `at` does not accept an
// index out of range.
QStringList tipsOf(LayawaysPage* page, int row) {
    QStringList tips;
    for (const AppListAction& action : page->actionsFor(page->rows().at(row).layaway))
        tips << action.tooltip;
    return tips;
}

void closeDialog(AppModalOverlay* overlay) {
    static_cast<AppDialog*>(overlay)->closeButton()->click();
}

}  // namespace

TEST_F(LayawaysPageTest, WithoutCustomersTheNoteShowsAndTheDialogCannotSave) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20, 10);
    // Any default customer stays in the table, so the count of 0 below also shows that the box
    // does not offer it.
    company.db().execute(QStringLiteral("DELETE FROM customers WHERE is_default = 0"));
    showPage();
    inNewLayaway([&](NewLayawayDialog* dialog, AppModalOverlay* overlay) {
        EXPECT_EQ(dialog->customerBox()->count(), 0);
        EXPECT_TRUE(dialog->noCustomersNote()->isVisible());
        EXPECT_EQ(actionOf(overlay)->text(), QStringLiteral("Agregá productos"));
        EXPECT_FALSE(actionOf(overlay)->isEnabled());
        pick(dialog, QStringLiteral("A1"), QStringLiteral("1"));
        EXPECT_EQ(dialog->lines().size(), 1);
        // The button names what is still missing, products before the customer, and stays disabled
        // until both are there.
        EXPECT_EQ(actionOf(overlay)->text(), QStringLiteral("Elegí el cliente"));
        EXPECT_FALSE(actionOf(overlay)->isEnabled());
        closeDialog(overlay);
    });
}

TEST_F(LayawaysPageTest, EachPickIsHeldAgainstTheStockByItself) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20, 3);
    addProduct(QStringLiteral("B2"), QStringLiteral("Tela"), 40, 2.5);
    addCustomer(QStringLiteral("Ana López"));
    showPage();
    inNewLayaway([&](NewLayawayDialog* dialog, AppModalOverlay* overlay) {
        EXPECT_FALSE(dialog->noCustomersNote()->isVisible());
        EXPECT_EQ(dialog->customerBox()->currentIndex(), -1) << "no customer is chosen for you";
        // Four against a stock of 3 adds no line. The toast writes a whole stock as 3 and a
        // fractional one, further down, as 2.50.
        pick(dialog, QStringLiteral("A1"), QStringLiteral("4"));
        EXPECT_TRUE(toastSays(QStringLiteral("Sólo quedan 3 de \"Arroz\".")));
        EXPECT_TRUE(dialog->lines().isEmpty());
        pick(dialog, QStringLiteral("B2"), QStringLiteral("3"));
        EXPECT_TRUE(toastSays(QStringLiteral("Sólo quedan 2.50 de \"Tela\".")));
        // These three picks add up to 7 of a product with 3 in stock, yet all are accepted,
        // because each is compared with the stock alone. Repeated picks are not merged either:
        // with the one of Tela they make four lines.
        pick(dialog, QStringLiteral("A1"), QStringLiteral("3"));
        pick(dialog, QStringLiteral("A1"), QStringLiteral("2"));
        pick(dialog, QStringLiteral("A1"), QStringLiteral("2"));
        pick(dialog, QStringLiteral("B2"), QStringLiteral("1.5"));
        ASSERT_EQ(dialog->lines().size(), 4);
        EXPECT_EQ(dialog->lineTexts().last(), QStringLiteral("Tela  ×1.50"));
        chooseCustomer(dialog, 0);
        // 3 × 20 + 2 × 20 + 2 × 20 + 1.5 × 40 = 60 + 40 + 40 + 60 = 200.
        EXPECT_EQ(actionOf(overlay)->text(), QStringLiteral("Apartar L 200.00"));
        EXPECT_TRUE(actionOf(overlay)->isEnabled());
        // Taking a line out takes its amount out.
        dialog->removeLine(3);
        // Index 3 was the Tela line, worth 1.5 × 40 = 60, so 200 - 60 = 140 is left.
        EXPECT_EQ(actionOf(overlay)->text(), QStringLiteral("Apartar L 140.00"));
        closeDialog(overlay);
    });
}

// Two half metres at L 12.25 are L 6.13 each: the button asks for L 12.26,
// what the layaway is saved for.
TEST_F(LayawaysPageTest, TheAmountAskedIsTheSumOfItsLinesToTheCent) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Tela"), 12.25, 5);
    addProduct(QStringLiteral("B2"), QStringLiteral("Encaje"), 12.25, 5);
    addCustomer(QStringLiteral("Ana López"));
    showPage();
    inNewLayaway([&](NewLayawayDialog* dialog, AppModalOverlay* overlay) {
        pick(dialog, QStringLiteral("A1"), QStringLiteral("0.5"));
        pick(dialog, QStringLiteral("B2"), QStringLiteral("0.5"));
        chooseCustomer(dialog, 0);
        // Rounding only the final sum would give 6.125 + 6.125 = 12.25, a cent less, so this tells
        // the two ways of rounding apart.
        EXPECT_EQ(actionOf(overlay)->text(), QStringLiteral("Apartar L 12.26"));
        closeDialog(overlay);
    });
}

TEST_F(LayawaysPageTest, ACashierWithoutTheRightKeepsTheListPrice) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20, 10);
    signInCashier();
    showPage();
    inNewLayaway([&](NewLayawayDialog* dialog, AppModalOverlay* overlay) {
        // The list price is 20, so 15 is a change of price, which needs `edit_price`; the pick is
        // refused whole and no line is added.
        pick(dialog, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("15"));
        EXPECT_TRUE(toastSays(PermissionRefusal::of(QStringLiteral("edit_price"))));
        EXPECT_TRUE(dialog->lines().isEmpty());
        // Typing the list price itself changes nothing, so it needs no right.
        pick(dialog, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("20"));
        EXPECT_EQ(dialog->lines().size(), 1);
        closeDialog(overlay);
    });
}

TEST_F(LayawaysPageTest, WithTheRightOrAsAdministratorAnyPriceGoes) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20, 10);
    // The page is shown after each sign-in and its window deleted at the end of the pass, so the
    // administrator does not work on a page made for the cashier.
    for (const bool admin : {false, true}) {
        if (admin)
            signInAdmin();
        else
            signInCashier({QStringLiteral("edit_price")});
        showPage();
        inNewLayaway([&](NewLayawayDialog* dialog, AppModalOverlay* overlay) {
            pick(dialog, QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("15"));
            // An ASSERT inside a handler leaves only the handler, but that is enough to keep
            // `first()` from being called on an empty list.
            ASSERT_EQ(dialog->lines().size(), 1) << admin;
            EXPECT_DOUBLE_EQ(dialog->lines().first().price, 15);
            closeDialog(overlay);
        });
        delete host;
        host = nullptr;
    }
}

TEST_F(LayawaysPageTest, AFirstPaymentAboveTheTotalIsRefused) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20, 10);
    addCustomer(QStringLiteral("Ana López"));
    showPage();
    inNewLayaway([&](NewLayawayDialog* dialog, AppModalOverlay* overlay) {
        pick(dialog, QStringLiteral("A1"), QStringLiteral("1"));
        chooseCustomer(dialog, 0);
        dialog->firstPayment()->selectAll();
        // The total is 1 × 20, so this is fifty cents too much. The refusal leaves the dialog
        // open, which is why the handler closes it.
        QTest::keyClicks(dialog->firstPayment(), QStringLiteral("20.5"));
        QTest::mouseClick(actionOf(overlay), Qt::LeftButton);
        EXPECT_TRUE(toastSays(QStringLiteral("El abono no puede ser mayor que el total.")));
        closeDialog(overlay);
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM layaways")), 0);
}

TEST_P(LayawaysPageOnBoth, AFirstPaymentOfTheTotalIsReadyAtOnceAndShowsUnderAbiertos) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20, 10);
    addCustomer(QStringLiteral("Ana López"));
    showPage();
    // The page starts on the cancelled layaways so that the later check on `status()` proves that
    // saving switched the filter to the open ones.
    QTest::mouseClick(page->statusFilter()->segments().at(2), Qt::LeftButton);
    settle();
    ASSERT_EQ(page->status(), Layaway::kCancelled);
    inNewLayaway([&](NewLayawayDialog* dialog, AppModalOverlay* overlay) {
        pick(dialog, QStringLiteral("A1"), QStringLiteral("2"));
        chooseCustomer(dialog, 0);
        dialog->firstPayment()->selectAll();
        // Two at 20 make 40, so the first payment covers everything and the layaway is born ready
        // to deliver.
        QTest::keyClicks(dialog->firstPayment(), QStringLiteral("40"));
        // The spaces around the note are expected to be gone once it is saved.
        QTest::keyClicks(dialog->note(), QStringLiteral("  Pasa el lunes "));
        // Nothing closes the dialog after this click: a save that succeeds does it.
        QTest::mouseClick(actionOf(overlay), Qt::LeftButton);
    });
    EXPECT_TRUE(toastSays(QStringLiteral("Apartado registrado.")));
    ASSERT_TRUE(waitUntil([this] { return page->rows().size() == 1; }));
    EXPECT_EQ(page->status(), Layaway::kOpen);
    EXPECT_TRUE(page->rows().first().layaway.readyToDeliver());
    EXPECT_EQ(page->rows().first().customer, QStringLiteral("Ana López"));
    EXPECT_EQ(page->rows().first().layaway.note, QStringLiteral("Pasa el lunes"));
    EXPECT_EQ(tipsOf(page, 0),
              (QStringList{QStringLiteral("Entregar"), QStringLiteral("Cancelar apartado")}));
    // Goods leave the stock when they are set aside, not when they are delivered: 10 - 2 = 8.
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("stock")).toDouble(),
                     8);
}

TEST_F(LayawaysPageTest, AHalfCentOwedIsReadyAndACentIsNot) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 100, 10);
    const qint64 ana = addCustomer(QStringLiteral("Ana López"));
    // Paying 99.99 of 100 leaves a whole cent owed, so this one still takes payments.
    addLayaway(QStringLiteral("A1"), 1, 100, ana, 99.99);
    const Layaway ready = addLayaway(QStringLiteral("A1"), 1, 100, ana);
    // The paid amount is set straight in the table, leaving half a cent owed. `ready` was copied
    // before this change, so only its id and reference are used.
    company.db().execute(QStringLiteral("UPDATE layaways SET paid = 99.995 WHERE id = ?"),
                         {*ready.id});
    showPage();
    ASSERT_EQ(page->rows().size(), 2);
    EXPECT_EQ(page->rows().first().layaway.reference, ready.reference) << "ready ones first";
    EXPECT_EQ(page->list()->cellAt(0, 0).tags.size(), 1);
    EXPECT_EQ(page->list()->cellAt(0, 0).tags.first().text, QStringLiteral("Listo para entregar"));
    EXPECT_TRUE(page->list()->cellAt(1, 0).tags.isEmpty());
    EXPECT_EQ(page->list()->cellAt(0, 1).progressInk.role, AppColorRole::teal);
    EXPECT_EQ(page->list()->cellAt(1, 1).progressInk.role, AppColorRole::accent);
    // 99.99 / 100 = 0.9999: the bar stops just short of full for the layaway that owes a cent.
    EXPECT_NEAR(page->list()->cellAt(1, 1).progress.value_or(0), 0.9999, 1e-9);
    EXPECT_EQ(tipsOf(page, 0).first(), QStringLiteral("Entregar"));
    EXPECT_EQ(tipsOf(page, 1).first(), QStringLiteral("Abonar"));
    EXPECT_EQ(statCardFigures(page).value(2),
              QStringLiteral("Listos para entregar, Ya pagaron: avisales: 1"));
}

TEST_F(LayawaysPageTest, DeliveredAndCancelledShowZerosDashesAndNoActions) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 100, 10);
    const Layaway done = addLayaway(QStringLiteral("A1"), 1, 100, std::nullopt, 100);
    // Only a layaway paid in full is delivered here; the other one is cancelled with nothing paid
    // and a refund of 0.
    LayawayRepository().complete(*done.id, {});
    const Layaway gone = addLayaway(QStringLiteral("A1"), 1, 100, std::nullopt, 0);
    LayawayRepository().cancel(*gone.id, QStringLiteral("No vino"), {}, 0);
    showPage();
    for (const int index : {1, 2}) {
        QTest::mouseClick(page->statusFilter()->segments().at(index), Qt::LeftButton);
        settle();
        ASSERT_EQ(page->rows().size(), 1) << index;
        EXPECT_EQ(page->list()->cellAt(0, 2).text, QStringLiteral("—"));
        EXPECT_TRUE(page->actionsFor(page->rows().first().layaway).isEmpty());
        // The figures are the same under both filters because they speak of open layaways, and
        // neither of these two, though worth 100 each, is open any more.
        EXPECT_EQ(
            statCardFigures(page),
            (QStringList{QStringLiteral("Mercadería apartada, 0 apartados abiertos: L 0.00"),
                         QStringLiteral("Por cobrar, Lo que falta que abonen: L 0.00"),
                         QStringLiteral("Listos para entregar, Ninguno terminó de pagar: 0")}));
    }
}

TEST_F(LayawaysPageTest, ADeletedOrNoCustomerReadsConsumidorFinal) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 100, 10);
    const qint64 ana = addCustomer(QStringLiteral("Ana López"));
    addLayaway(QStringLiteral("A1"), 1, 100, ana);
    addLayaway(QStringLiteral("A1"), 1, 100, std::nullopt);
    // The customer goes after the layaway was made, so one row has lost its customer and the other
    // never had one; both have to read the same.
    company.db().execute(QStringLiteral("DELETE FROM customers WHERE id = ?"), {ana});
    showPage();
    ASSERT_EQ(page->rows().size(), 2);
    for (const LayawaysPage::Row& row : page->rows())
        EXPECT_EQ(row.customer, QStringLiteral("Consumidor final"));
    EXPECT_TRUE(
        page->list()->cellAt(0, 0).subtitle.startsWith(QStringLiteral("Consumidor final · ")));
}

// One entry in the payment prompt. `paid` is the layaway's total after the entry, not the amount
// typed, so the cases depend on their order.
struct PaymentCase {
    QString typed;
    double paid;
    QString toast;
};

TEST_P(LayawaysPageOnBoth, PaymentsAreReadAsTypedAndHeldToTheBalance) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 2000, 10);
    // Against a price of 2,000 the first two entries are refused and the total stays at 0. "1,500"
    // is read with its comma as a thousands separator, leaving 500 owed; 900 is then too much and
    // the total stays at 1,500; 500 brings it to 2,000.
    const QList<PaymentCase> cases = {
        {QStringLiteral("abc"), 0, QStringLiteral("El abono debe ser mayor que cero.")},
        {QStringLiteral("-5"), 0, QStringLiteral("El abono debe ser mayor que cero.")},
        {QStringLiteral("1,500"), 1500, QStringLiteral("Abono registrado.")},
        {QStringLiteral("900"), 1500, QStringLiteral("Debe L 500.00. No se puede abonar de más.")},
        {QStringLiteral("500"), 2000, QStringLiteral("Abono registrado.")},
    };
    addLayaway(QStringLiteral("A1"), 1, 2000, std::nullopt);
    showPage();
    for (const PaymentCase& each : cases) {
        tapAction(0, 0, 2, [&](AppModalOverlay* overlay) { answerPrompt(overlay, each.typed); });
        EXPECT_TRUE(toastSays(each.toast)) << each.typed.toStdString();
        // The query has no condition, so it relies on there being a single layaway in the table.
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT paid AS n FROM layaways")), each.paid)
            << each.typed.toStdString();
        settle();
    }
    // Only 1,500 and 500 leave a payment record. The refused entries leave none, and neither does
    // a layaway created without a first payment.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM layaway_payments")), 2);
    EXPECT_EQ(tipsOf(page, 0).first(), QStringLiteral("Entregar"));
}

TEST_P(LayawaysPageOnBoth, DeliveringMakesTheSale) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 100, 10);
    addLayaway(QStringLiteral("A1"), 1, 100, std::nullopt, 100);
    showPage();
    // The layaway is fully paid, so its first action is to deliver instead of to take a payment.
    tapAction(0, 0, 2, [&](AppModalOverlay* overlay) {
        QTest::mouseClick(buttonWithText(overlay, QStringLiteral("Entregar")), Qt::LeftButton);
    });
    // The reference is generated on delivery, so it is read back to build the expected toast.
    // `value(0)` gives an empty row when there is no sale, which the next check reports.
    const QString sale = company.db()
                             .rawQuery(QStringLiteral("SELECT reference FROM sales"), {})
                             .value(0)
                             .value(QStringLiteral("reference"))
                             .toString();
    EXPECT_FALSE(sale.isEmpty());
    EXPECT_TRUE(
        toastSays(QStringLiteral("Entregado. Se generó la venta ") + sale + QStringLiteral(".")));
    EXPECT_TRUE(waitUntil([this] { return page->rows().isEmpty(); }));
}

TEST_P(LayawaysPageOnBoth, CancellingAsksTheReasonThenTheRefund) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 2000, 10);
    // No value accepts the refund the prompt suggests; a value is typed over it. Only the first
    // case is expected to record money going out.
    const QList<std::optional<QString>> answers = {std::nullopt, QStringLiteral("0"),
                                                   QStringLiteral("")};
    for (const std::optional<QString>& answer : answers) {
        // Each pass cancels its own layaway, which then leaves the open list, so row 0 is the new
        // one every time.
        addLayaway(QStringLiteral("A1"), 1, 2000, std::nullopt, 1500);
        // Expenses from earlier passes stay in the table, so the count is taken before and after
        // and only the difference is compared.
        const qint64 outBefore = count(
            QStringLiteral("SELECT COUNT(*) AS n FROM cash_movements WHERE type = 'expense'"));
        if (!page) {
            showPage();
        } else {
            // The new layaway was written without the page knowing, so a page that is already
            // shown has to load again.
            page->load();
            settle();
        }
        QString refundStarts;
        tapAction(0, 1, 2, [&](AppModalOverlay* overlay) {
            // The refund prompt opens as a result of answering the reason, so its handler has to
            // be registered before that answer is given.
            whenDialogOpens(
                [&](AppModalOverlay* second) {
                    refundStarts = second->findChild<QLineEdit*>()->text();
                    if (answer)
                        answerPrompt(second, *answer);
                    else
                        QTest::mouseClick(actionOf(second), Qt::LeftButton);
                },
                overlay);
            answerPrompt(overlay, QStringLiteral("Se arrepintio"));
        });
        EXPECT_TRUE(toastSays(QStringLiteral("Apartado cancelado.")));
        // The suggested refund is what the customer has paid, 1,500, not the price of 2,000.
        EXPECT_EQ(refundStarts, QStringLiteral("1500.00"));
        const qint64 outAfter = count(
            QStringLiteral("SELECT COUNT(*) AS n FROM cash_movements WHERE type = 'expense'"));
        EXPECT_EQ(outAfter - outBefore, answer ? 0 : 1)
            << answer.value_or("unchanged").toStdString();
        settle();
    }
}

TEST_F(LayawaysPageTest, ABlankReasonAsksNothingMore) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 100, 10);
    addLayaway(QStringLiteral("A1"), 1, 100, std::nullopt, 50);
    showPage();
    int prompts = 0;
    tapAction(0, 1, 2, [&](AppModalOverlay* overlay) {
        ++prompts;
        // This prompt is not expected. If it opens all the same, it is counted and closed, so the
        // test fails on the count.
        whenDialogOpens(
            [&](AppModalOverlay* second) {
                ++prompts;
                closeDialog(second);
            },
            overlay);
        answerPrompt(overlay, QStringLiteral("   "));
    });
    // The pause gives a late prompt time to show itself. The unused handler is then dropped, as it
    // refers to `prompts`, which ends with this test.
    QTest::qWait(50);
    forgetDialogWaits();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(page->rows().size(), 1);
    EXPECT_EQ(page->rows().first().layaway.status, Layaway::kOpen);
}

// The `TEST_P` tests above get their executors from here; without parameters GoogleTest has no
// instance of them to run.
INSTANTIATE_ON_BOTH_EXECUTORS(LayawaysPageOnBoth);
