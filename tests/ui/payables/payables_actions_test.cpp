/*
 * Drives the late-charge dialog and the statement of one purchase through the payables page, then
 * checks the toasts, the listed balance and the rows left in purchase_charges. Each test seeds its
 * purchases first and calls showPage afterwards, since the helpers look rows up in the page. A
 * dialog is handled by a callback armed before the click that opens it. By the time that click
 * returns the callback has run, so texts captured inside it can be checked below it.
 */
#include "payables_page_fixture.h"

#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/payables/payables_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/account_charge_dialog.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_pill.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// COUNT(*) without GROUP BY gives one row even when nothing matches, so first() has a row to read
// and a purchase without charges yields 0.
qint64 chargesOn(AppDb& db, qint64 purchase) {
    return db
        .rawQuery(QStringLiteral("SELECT COUNT(*) n FROM purchase_charges WHERE purchase_id = ?"),
                  {purchase})
        .first()
        .value(QStringLiteral("n"))
        .toLongLong();
}

const QString kCharge = QStringLiteral("Registrar recargo");

}  // namespace

class PayablesActions : public PayablesPageTest {
protected:
    // Taps the row of `reference`, which opens its statement.
    void tapRow(const QString& reference) {
        QTableView* table = page->list()->table();
        const int row = static_cast<int>(listed().indexOf(reference));
        // A reference that is not listed gives -1. ASSERT_GE then leaves tapRow, not the test, so
        // the caller's later expectations still run.
        ASSERT_GE(row, 0);
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the table itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row, 0)).center());
    }

    // The cast is unchecked: it holds as long as kCharge is the tooltip of the action that opens
    // an AccountChargeDialog.
    void inChargeDialog(const QString& reference,
                        const std::function<void(AccountChargeDialog*)>& act) {
        inDialog(reference, kCharge, [&](AppModalOverlay* overlay) {
            act(static_cast<AccountChargeDialog*>(overlay));
        });
    }
};

// Lateness counts from the due date, 30 days after the purchase. With the clock at 19 December, 42
// days back is 7 November, due 7 December, so 12 days late; 31 days back gives 1, with the
// singular "día". A purchase 5 days old is not due yet, so the proposed reason is empty and the
// "Atraso" line is absent.
TEST_F(PayablesActions, TheLateChargeProposesHowLateThePurchaseIs) {
    const struct {
        double daysAgo;
        const char* reason;
        bool lateLine;
    } cases[] = {{42, "Mora de 12 días", true}, {31, "Mora de 1 día", true}, {5, "", false}};
    // The age also makes the reference, 42 giving "C-42", so the second loop finds the purchase of
    // the same case.
    for (const auto& c : cases)
        addPurchase({.reference = QStringLiteral("C-%1").arg(c.daysAgo), .daysAgo = c.daysAgo});
    showPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        inChargeDialog(QStringLiteral("C-%1").arg(c.daysAgo), [&](AccountChargeDialog* dialog) {
            EXPECT_EQ(dialog->reasonField()->text(), QString::fromUtf8(c.reason));
            EXPECT_EQ(visibleTexts(dialog).contains(QStringLiteral("Atraso")), c.lateLine);
            dialog->closeButton()->click();
        });
    }
}

TEST_F(PayablesActions, ALateChargeNeedsAnAmountAboveZero) {
    const qint64 purchase =
        addPurchase({.reference = QStringLiteral("C-1"), .total = 400, .daysAgo = 5});
    showPage();
    // Zero, an empty field, letters and a negative all meet the same refusal. The count after the
    // loop covers the four tries at once.
    for (const char* typed : {"0", "", "abc", "-5"}) {
        SCOPED_TRACE(typed);
        inChargeDialog(QStringLiteral("C-1"), [&](AccountChargeDialog* dialog) {
            typeText(dialog->amountField(), QString::fromUtf8(typed));
            dialog->actionButton()->click();
        });
        EXPECT_TRUE(toastSays(QStringLiteral("Escribí un monto mayor que cero")));
    }
    EXPECT_EQ(chargesOn(company.db(), purchase), 0);

    // The comma is a thousands separator: the charge is 1025, and the balance becomes 400 + 1025 =
    // 1425.
    inChargeDialog(QStringLiteral("C-1"), [&](AccountChargeDialog* dialog) {
        typeText(dialog->amountField(), QStringLiteral("1,025"));
        dialog->actionButton()->click();
    });
    EXPECT_TRUE(toastSays(QStringLiteral("Recargo de L 1,025.00 registrado")));
    // Polled, because the list may take up the new balance only after the toast has appeared.
    EXPECT_TRUE(waitUntil([&] {
        return cell(QStringLiteral("C-1"), QStringLiteral("Saldo")).text ==
               QStringLiteral("L 1,425.00");
    }));
    // Nothing was typed as the reason, and none is proposed for a purchase 5 days old, so the note
    // stored is the default one.
    const Rows stored = company.db().rawQuery(
        QStringLiteral("SELECT note FROM purchase_charges WHERE purchase_id = ?"), {purchase});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().value(QStringLiteral("note")).toString(),
              QStringLiteral("Recargo por mora"));
}

TEST_F(PayablesActions, ChargesThatCannotBeStoredOrRemovedSaySo) {
    const qint64 purchase =
        addPurchase({.reference = QStringLiteral("C-1"), .total = 400, .daysAgo = 40});
    // Goes in before the triggers exist, as no_charges would abort this insert too. It is the
    // charge the statement later tries to remove.
    addCharge(purchase, 20);
    // RAISE(ABORT) makes SQLite fail the statement and undo its changes, so storing and removing
    // fail in the database while the page can still read the table.
    company.db().execute(
        QStringLiteral("CREATE TRIGGER no_charges BEFORE INSERT ON purchase_charges BEGIN "
                       "SELECT RAISE(ABORT, 'sin recargos'); END"));
    company.db().execute(
        QStringLiteral("CREATE TRIGGER keep_charges BEFORE DELETE ON purchase_charges BEGIN "
                       "SELECT RAISE(ABORT, 'sin borrar'); END"));
    showPage();
    inChargeDialog(QStringLiteral("C-1"), [&](AccountChargeDialog* dialog) {
        typeText(dialog->amountField(), QStringLiteral("10"));
        dialog->actionButton()->click();
    });
    EXPECT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo registrar el recargo: "));
    })) << newestToast().toStdString();

    // The waits nest: the outer one is armed before tapRow, the inner one, for the confirmation
    // over the statement, before the click on "Quitar recargo". Armed after its click, a wait
    // would come too late to answer the dialog.
    whenDialogOpens([&](AppModalOverlay* statement) {
        whenDialogOpens(
            [](AppModalOverlay* confirm) { buttonWithText(confirm, "Eliminar")->click(); },
            statement);
        rowActionWithTip(statement, QStringLiteral("Quitar recargo"))->click();
        // A refused removal leaves the statement open, so the callback closes it itself.
        EXPECT_TRUE(statement->isVisible());
        static_cast<AppDialog*>(statement)->closeButton()->click();
    });
    tapRow(QStringLiteral("C-1"));
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo quitar el recargo: ")))
        << newestToast().toStdString();
    // One row left covers both failures: the charge of 10 was not added and the one of 20 was not
    // deleted.
    EXPECT_EQ(chargesOn(company.db(), purchase), 1);
}

TEST_F(PayablesActions, TheStatementShowsPaymentsAndChargesAndRemovesACharge) {
    const qint64 purchase = addPurchase({.reference = QStringLiteral("C-1"),
                                         .total = 400,
                                         .daysAgo = 40,
                                         .supplier = QStringLiteral("Distribuidora Sol")});
    company.db().insert(QStringLiteral("purchase_payments"),
                        {{QStringLiteral("purchase_id"), purchase},
                         {QStringLiteral("date"), QStringLiteral("2026-11-20T09:00:00.000")},
                         {QStringLiteral("method"), QStringLiteral("Transferencia")},
                         {QStringLiteral("amount"), 150},
                         {QStringLiteral("note"), QStringLiteral("Abono")}});
    // The list shows what purchases.paid holds, and the insert above goes straight to the payments
    // table, so the column is set here to agree with it.
    company.db().execute(QStringLiteral("UPDATE purchases SET paid = 150 WHERE id = ?"),
                         {purchase});
    addCharge(purchase, 25);
    showPage();
    QString shown;
    whenDialogOpens([&](AppModalOverlay* statement) {
        // Read before the charge is removed, so the texts expected below still include it: 400 +
        // 25 - 150 = 275 pending. Bought 40 days ago means 9 November, and 30 days more make the
        // due date 9 December.
        shown = visibleTexts(statement);
        const QList<AppPill*> pills = statement->findChildren<AppPill*>();
        // A failed ASSERT_EQ returns from this callback only. The one payment gives the one pill,
        // which carries its method; the charge adds none.
        ASSERT_EQ(pills.size(), 1);
        EXPECT_EQ(pills.first()->text(), QStringLiteral("Transferencia"));
        whenDialogOpens(
            [](AppModalOverlay* confirm) { buttonWithText(confirm, "Eliminar")->click(); },
            statement);
        rowActionWithTip(statement, QStringLiteral("Quitar recargo"))->click();
    });
    const int toastsBefore = static_cast<int>(newestToast().size());
    clickAction(QStringLiteral("C-1"), QStringLiteral("Ver estado de cuenta"));
    for (const char* text :
         {"Estado de la compra", "C-1  ·  Distribuidora Sol", "Fecha de la compra", "09/11/2026",
          "Fecha máxima de pago", "09/12/2026", "Total de la compra", "+ L 25.00", "− L 150.00",
          "Saldo pendiente", "L 275.00", "Pagos", "Recargos", "Recargo por mora"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.toStdString();
    EXPECT_EQ(chargesOn(company.db(), purchase), 0);
    // Without the charge the balance falls from 275 to 400 - 150 = 250.
    EXPECT_TRUE(waitUntil([&] {
        return cell(QStringLiteral("C-1"), QStringLiteral("Saldo")).text ==
               QStringLiteral("L 250.00");
    }));
    EXPECT_EQ(static_cast<int>(newestToast().size()), toastsBefore);
}

TEST_F(PayablesActions, AStatementWithoutPaymentsSaysSoAndTheRowOpensIt) {
    addPurchase({.reference = QStringLiteral("C-2"), .total = 100, .daysAgo = 2});
    showPage();
    QString shown;
    whenDialogOpens([&](AppModalOverlay* statement) {
        shown = visibleTexts(statement);
        static_cast<AppDialog*>(statement)->closeButton()->click();
    });
    tapRow(QStringLiteral("C-2"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Todavía no le has pagado nada.")))
        << shown.toStdString();
}
