/*
 * Pays purchases through the payment dialog and compares the toast with what is stored. The TEST_P
 * cases run on both executors, the company's file and a LAN register; the two TEST_F cases at the
 * end run once. Each payment follows one path: seed, showPage, fill in the dialog inside the
 * callback, confirm, then wait for the toast. purchasesOf reads the amounts back from the tables,
 * so a right toast over a wrong row still fails.
 */
#include "payables_page_fixture.h"

#include "data/cash/register_repository.h"
#include "data/finance/payable_repository.h"
#include "db/app_exec.h"
#include "support/another_register.h"
#include "support/credit_documents.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/payables/payables_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/account_payment_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Points the shared reader of credit documents at purchases: their table, the table of their
// payments and the column that links the two.
CreditDocuments purchasesOf(AppDb& db) {
    return CreditDocuments(db, QStringLiteral("purchases"), QStringLiteral("purchase_payments"),
                           QStringLiteral("purchase_id"));
}

// Gathers every live toast, for when a later one has taken the place of the newest.
QStringList toastsShown() {
    QStringList messages;
    for (const ToastHost* toast : AppToast::live())
        messages << toast->message();
    return messages;
}

}  // namespace

// The debt is 2000. "1,500.50" leaves 499.50. "2000.005" is over by half a cent and is accepted,
// but recorded as exactly 2000. "2000.02" is over by two cents and cannot be confirmed.
TEST_P(PayablesPageOnBoth, TypedAmountsAreReadAndHeldToTheDebt) {
    const struct {
        const char* typed;
        double recorded;  // < 0: cannot be confirmed
        const char* rest;
        const char* toast;
    } cases[] = {
        {"1,500.50", 1500.5, "L 499.50", "Pago registrado · queda L 499.50"},
        {"2000.005", 2000, "", "Compra C-1 pagada por completo"},
        {"2000.02", -1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const qint64 purchase = addPurchase({.reference = QStringLiteral("C-1"), .total = 2000});
        showPage();
        inPaymentDialog(QStringLiteral("C-1"), [&](AccountPaymentDialog* dialog) {
            typeText(dialog->amountField(), QString::fromUtf8(c.typed));
            // An amount over the debt is refused while it is typed, with the error at the field
            // and the button disabled, so the dialog is left through its close button.
            if (c.recorded < 0) {
                EXPECT_EQ(dialog->amountInput()->errorText(),
                          QStringLiteral("Debés L 2,000.00. No se puede pagar de más."));
                EXPECT_FALSE(dialog->actionButton()->isEnabled());
                EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Es más de lo que debés"));
                dialog->closeButton()->click();
                return;
            }
            EXPECT_TRUE(dialog->amountInput()->errorText().isEmpty());
            // An empty `rest` means the purchase ends up paid in full, and the remaining balance
            // is not looked at.
            if (*c.rest) {
                EXPECT_EQ(dialog->restLine().label->text(), QStringLiteral("Te quedaría"));
                EXPECT_EQ(dialog->restLine().value->text(), QString::fromUtf8(c.rest));
            }
            dialog->actionButton()->click();
        });
        if (c.recorded >= 0) {
            EXPECT_TRUE(toastSays(QString::fromUtf8(c.toast)));
            // Waits for the page to finish reading before the rows and the window are taken away
            // below.
            EXPECT_TRUE(settled());
        }
        // A refused case carries -1, which max turns into the 0 that should have been paid.
        EXPECT_DOUBLE_EQ(purchasesOf(company.db()).paidOf(purchase), std::max(c.recorded, 0.0));
        // Every case uses the reference C-1, and the list is searched for the first match, so an
        // old purchase left here could be picked instead. Payments go before the purchases they
        // point at.
        company.db().execute(QStringLiteral("DELETE FROM purchase_payments"));
        company.db().execute(QStringLiteral("DELETE FROM purchases"));
        delete host;
        host = nullptr;
        closeAllWindows();
    }
}

TEST_P(PayablesPageOnBoth, PayingAllWritesTheWholeBalance) {
    const qint64 purchase = addPurchase({.reference = QStringLiteral("C-7"),
                                         .total = 975,
                                         .paid = 0,
                                         .supplier = QStringLiteral("Sol")});
    addCharge(purchase, 12.5);
    showPage();
    inPaymentDialog(QStringLiteral("C-7"), [&](AccountPaymentDialog* dialog) {
        EXPECT_EQ(dialog->methodBox()->count(), 4);
        EXPECT_EQ(dialog->methodBox()->itemText(1), QStringLiteral("Transferencia"));
        // Fills in the balance with the charge included: 975 + 12.5 = 987.50. What is stored as
        // paid therefore ends above the purchase's own total.
        QTest::mouseClick(dialog->allButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("987.50"));
        EXPECT_EQ(dialog->restLine().label->text(), QStringLiteral("Queda pagada"));
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Pagar L 987.50"));
        dialog->actionButton()->click();
    });
    EXPECT_TRUE(toastSays(QStringLiteral("Compra C-7 pagada por completo")));
    EXPECT_TRUE(settled());
    EXPECT_DOUBLE_EQ(purchasesOf(company.db()).paidOf(purchase), 987.5);
}

TEST_P(PayablesPageOnBoth, CashPaymentsLeaveTheOpenRegisterAndCardsDoNot) {
    const qint64 purchase = addPurchase({.reference = QStringLiteral("C-3"), .total = 1000});
    // The register is opened before any payment, so that there is a drawer for the cash to leave.
    const CashRegister drawer = RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 500);
    showPage();
    // Expected cash is compared with this starting value, so the test does not depend on how the
    // opening amount enters it.
    const double before = RegisterRepository().expectedCash(drawer);
    const struct {
        const char* method;
        double lowered;
    } cases[] = {{"Efectivo", 100}, {"Tarjeta", 0}};
    double lowered = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The clock stands still by itself; moving it gives the two payments different times.
        clock.advance(60);
        inPaymentDialog(QStringLiteral("C-3"), [&](AccountPaymentDialog* dialog) {
            typeText(dialog->amountField(), QStringLiteral("100"));
            dialog->methodBox()->setCurrentIndex(
                dialog->methodBox()->findText(QString::fromUtf8(c.method)));
            dialog->actionButton()->click();
        });
        // `lowered` still holds the value from before this payment, so the condition is true for
        // the cash payment alone: 1000 - 100 = 900. The card payment then leaves 800.
        EXPECT_TRUE(toastSays(
            QStringLiteral("Pago registrado · queda L ") +
            (lowered == 0 && c.lowered > 0 ? QStringLiteral("900.00") : QStringLiteral("800.00"))));
        EXPECT_TRUE(settled());
        // Raised only after the toast check, which needs the old value. The card adds 0, so the
        // drawer stays 100 below its start.
        lowered += c.lowered;
        EXPECT_DOUBLE_EQ(RegisterRepository().expectedCash(drawer), before - lowered);
    }
    EXPECT_EQ(purchasesOf(company.db()).paymentCount(purchase), 2);
}

TEST_P(PayablesPageOnBoth, APaymentMadeMeanwhileElsewhereIsRefused) {
    const qint64 purchase = addPurchase({.reference = QStringLiteral("C-5"), .total = 1000});
    showPage();
    inPaymentDialog(QStringLiteral("C-5"), [&](AccountPaymentDialog* dialog) {
        // The dialog is already open with a debt of 1000 when 600 is paid elsewhere. `purchase` is
        // captured by value, and the repository uses the connection handed to the task and not the
        // test's own.
        std::future<QString> elsewhere =
            startOnAnotherRegister(company.db(), [purchase](AppDb& db) {
                PayableRepository(&db).registerPayment(purchase, 600, QStringLiteral("Efectivo"),
                                                       {}, {}, {});
            });
        // A wait of zero seconds only asks whether the task is done, so get() below cannot block.
        ASSERT_TRUE(waitUntil([&] {
            return elsewhere.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }));
        EXPECT_EQ(elsewhere.get(), QString());
        // The dialog still offers the 1000 it was opened with, more than the 400 now owed, so the
        // refusal has to come when the payment is recorded.
        QTest::mouseClick(dialog->allButton(), Qt::LeftButton);
        dialog->actionButton()->click();
        // A refused payment keeps the dialog open, so the callback has to close it.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(newestToast().startsWith(
            QStringLiteral("No se pudo registrar el pago: Debés L 400.00")))
            << newestToast().toStdString();
        dialog->closeButton()->click();
    });
    // Only the other register's payment of 600 is there, as one row.
    EXPECT_DOUBLE_EQ(purchasesOf(company.db()).paidOf(purchase), 600);
    EXPECT_EQ(purchasesOf(company.db()).paymentCount(purchase), 1);
}

INSTANTIATE_ON_BOTH_EXECUTORS(PayablesPageOnBoth);

TEST_F(PayablesPageTest, TheChequeGoesWithThePaymentOnlyWhenPaidByCheque) {
    const qint64 purchase = addPurchase({.reference = QStringLiteral("C-8"), .total = 1000});
    showPage();
    inPaymentDialog(QStringLiteral("C-8"), [&](AccountPaymentDialog* dialog) {
        EXPECT_FALSE(dialog->chequeFields()->isVisible());
        dialog->methodBox()->setCurrentIndex(
            dialog->methodBox()->findText(QStringLiteral("Cheque")));
        EXPECT_TRUE(dialog->chequeFields()->isVisible());
        typeText(dialog->amountField(), QStringLiteral("100"));
        typeText(dialog->bankField(), QStringLiteral("Ficohsa"));
        typeText(dialog->chequeNumberField(), QStringLiteral("54"));
        // The bank and number are already typed when the method changes to cash. The fields are
        // hidden, and the note stored must be plain "Abono" without what they held.
        dialog->methodBox()->setCurrentIndex(
            dialog->methodBox()->findText(QStringLiteral("Efectivo")));
        EXPECT_FALSE(dialog->chequeFields()->isVisible());
        dialog->actionButton()->click();
    });
    EXPECT_TRUE(toastSays(QStringLiteral("Pago registrado · queda L 900.00")));
    const Rows stored = company.db().rawQuery(
        QStringLiteral("SELECT method, note FROM purchase_payments WHERE purchase_id = ?"),
        {purchase});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().value(QStringLiteral("method")).toString(),
              QStringLiteral("Efectivo"));
    EXPECT_EQ(stored.first().value(QStringLiteral("note")).toString(), QStringLiteral("Abono"));
}

TEST_F(PayablesPageTest, AStoredPaymentKeepsItsToastWhenTheReloadFails) {
    addPurchase({.reference = QStringLiteral("C-9"), .total = 1000});
    showPage();
    inPaymentDialog(QStringLiteral("C-9"), [&](AccountPaymentDialog* dialog) {
        typeText(dialog->amountField(), QStringLiteral("100"));
        // Renamed while the dialog is open: earlier, the page's first read would fail and list
        // nothing to pay. Recording the payment works without this table, but the reload after it
        // does not.
        company.db().execute(QStringLiteral("ALTER TABLE suppliers RENAME TO suppliers_away"));
        dialog->actionButton()->click();
    });
    // Waits for the failed reload first, so that both toasts are up when they are gathered. The
    // payment's toast is no longer the newest, so toastSays would not find it.
    EXPECT_TRUE(waitUntil([this] { return page->failed(); }));
    const QStringList messages = toastsShown();
    EXPECT_TRUE(messages.contains(QStringLiteral("Pago registrado · queda L 900.00")))
        << messages.join('|').toStdString();
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")));
}
