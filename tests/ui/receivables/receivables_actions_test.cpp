/*
 * Tests what can be done with an invoice sold on credit: adding and removing late charges, reading
 * its statement and writing to the customer by WhatsApp. Credits, payments and charges are stored
 * first, then the page is shown and a row is tapped or one of its actions clicked. Handlers
 * registered beforehand work the dialogs, some of them with a second dialog open over the first.
 * The results are read from the toasts, the listed balance and the tables. An invoice is due 30
 * days after its sale, and the expected delays follow from that.
 */
#include "receivables_page_fixture.h"

#include "core/whatsapp.h"
#include "core/whatsapp_messages.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/receivables/receivables_page.h"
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
#include <QUrlQuery>

namespace {

// COUNT gives one row even when the sale has no charges, so first() always has something to read.
qint64 chargesOn(AppDb& db, qint64 sale) {
    return db
        .rawQuery(QStringLiteral("SELECT COUNT(*) n FROM sale_charges WHERE sale_id = ?"), {sale})
        .first()
        .value(QStringLiteral("n"))
        .toLongLong();
}

}  // namespace

// Adds the two ways into a dialog that the tests share: tapping a row for the statement, and
// clicking one of the row's actions.
class ReceivablesActions : public ReceivablesPageTest {
protected:
    // Taps the row of `reference`, which opens its statement.
    void tapRow(const QString& reference) {
        QTableView* table = page->list()->table();
        // The position in listed() is taken as the table's row. A reference that is not listed
        // gives -1, and the check below leaves before anything is clicked.
        const int row = static_cast<int>(listed().indexOf(reference));
        ASSERT_GE(row, 0);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row, 0)).center());
    }

    // Runs `act` in the dialog the row action `tooltip` of `reference` opens.
    void inDialogOf(const QString& reference, const QString& tooltip,
                    const std::function<void(AppDialog*)>& act) {
        // Tells whether the handler ran. Without it, a dialog that never opened would skip the
        // checks in `act` and the test would still pass.
        bool opened = false;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            opened = true;
            act(static_cast<AppDialog*>(overlay));
        });
        // The dialog opens and closes within this call, so `opened` can be checked right after it
        // and `act` may use the caller's locals.
        clickAction(reference, tooltip);
        EXPECT_TRUE(opened);
    }
};

TEST_F(ReceivablesActions, TheLateChargeProposesHowLateTheInvoiceIs) {
    const struct {
        double daysAgo;
        const char* reason;
        bool lateLine;
    } cases[] = {{42, "Mora de 12 días", true}, {31, "Mora de 1 día", true}, {5, "", false}};
    // The number of days names the invoice, V-42 for instance, so the loop below can find the row
    // of each case.
    for (const auto& c : cases)
        addCredit({.reference = QStringLiteral("V-%1").arg(c.daysAgo), .daysAgo = c.daysAgo});
    showPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        inDialogOf(QStringLiteral("V-%1").arg(c.daysAgo), QStringLiteral("Cargar recargo por mora"),
                   [&](AppDialog* dialog) {
                       auto* charge = static_cast<AccountChargeDialog*>(dialog);
                       EXPECT_EQ(charge->reasonField()->text(), QString::fromUtf8(c.reason));
                       EXPECT_EQ(visibleTexts(charge).contains(QStringLiteral("Atraso")),
                                 c.lateLine);
                       // Closes without charging, as only the proposal is under test.
                       charge->closeButton()->click();
                   });
    }
}

TEST_F(ReceivablesActions, ALateChargeNeedsAnAmountAboveZero) {
    const qint64 sale =
        addCredit({.reference = QStringLiteral("V-1"), .total = 400, .daysAgo = 40});
    showPage();
    inDialogOf(
        QStringLiteral("V-1"), QStringLiteral("Cargar recargo por mora"), [&](AppDialog* dialog) {
            // Types a zero over the amount and accepts it: the toast must ask for more than zero
            // and no row may be stored.
            typeText(static_cast<AccountChargeDialog*>(dialog)->amountField(), QStringLiteral("0"));
            dialog->actionButton()->click();
        });
    EXPECT_TRUE(toastSays(QStringLiteral("Escribí un monto mayor que cero")));
    EXPECT_EQ(chargesOn(company.db(), sale), 0);

    inDialogOf(QStringLiteral("V-1"), QStringLiteral("Cargar recargo por mora"),
               [&](AppDialog* dialog) {
                   // The comma separates thousands, so this is one thousand and twenty-five and
                   // not 1.025.
                   typeText(static_cast<AccountChargeDialog*>(dialog)->amountField(),
                            QStringLiteral("1,025"));
                   dialog->actionButton()->click();
               });
    EXPECT_TRUE(toastSays(QStringLiteral("Recargo de L 1,025.00 cargado")));
    // The list shows the new balance some time after the toast: 400 plus the charge of 1,025 is
    // 1,425.
    EXPECT_TRUE(waitUntil([&] {
        return cell(QStringLiteral("V-1"), QStringLiteral("Saldo")).text ==
               QStringLiteral("L 1,425.00");
    }));
    const Rows stored = company.db().rawQuery(
        QStringLiteral("SELECT amount, note FROM sale_charges WHERE sale_id = ?"), {sale});
    ASSERT_EQ(stored.size(), 1);
    // The reason proposed by the dialog was left as it was, and it is stored as the note: 40 days
    // less 30 is 10.
    EXPECT_EQ(stored.first().value(QStringLiteral("note")).toString(),
              QStringLiteral("Mora de 10 días"));
}

TEST_F(ReceivablesActions, ChargesThatCannotBeStoredOrRemovedSaySo) {
    const qint64 sale =
        addCredit({.reference = QStringLiteral("V-1"), .total = 400, .daysAgo = 40});
    // Stored before the triggers exist, since the first of them would refuse this row too.
    addCharge(sale, 20);
    // RAISE(ABORT) makes SQLite fail the statement with the given message. One trigger stops new
    // charges and the other stops removals, while the rest of the page keeps working.
    company.db().execute(
        QStringLiteral("CREATE TRIGGER no_charges BEFORE INSERT ON sale_charges BEGIN "
                       "SELECT RAISE(ABORT, 'sin recargos'); END"));
    company.db().execute(
        QStringLiteral("CREATE TRIGGER keep_charges BEFORE DELETE ON sale_charges BEGIN "
                       "SELECT RAISE(ABORT, 'sin borrar'); END"));
    showPage();
    inDialogOf(QStringLiteral("V-1"), QStringLiteral("Cargar recargo por mora"),
               [&](AppDialog* dialog) {
                   typeText(static_cast<AccountChargeDialog*>(dialog)->amountField(),
                            QStringLiteral("10"));
                   dialog->actionButton()->click();
               });
    EXPECT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo cargar el recargo: "));
    })) << newestToast().toStdString();

    whenDialogOpens([&](AppModalOverlay* statement) {
        // The statement is given as the dialog already open, so this inner handler gets the
        // confirmation that opens over it. It is set before the click that asks for the removal.
        whenDialogOpens(
            [](AppModalOverlay* confirm) { buttonWithText(confirm, "Eliminar")->click(); },
            statement);
        rowActionWithTip(statement, QStringLiteral("Quitar recargo"))->click();
        // A removal that failed must leave the statement open, so the handler closes it itself to
        // let tapRow() return.
        EXPECT_TRUE(statement->isVisible());
        static_cast<AppDialog*>(statement)->closeButton()->click();
    });
    tapRow(QStringLiteral("V-1"));
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo quitar el recargo: ")))
        << newestToast().toStdString();
    // One charge covers both failures: the new one was not added and the old one was not removed.
    EXPECT_EQ(chargesOn(company.db(), sale), 1);
}

TEST_F(ReceivablesActions, AStatementThatCannotBeReadSaysSoAndOpensNothing) {
    addCredit({.reference = QStringLiteral("V-1"), .total = 400, .daysAgo = 40});
    showPage();
    // Renamed after the page has loaded, so the row is there to be tapped and only the reading of
    // its statement fails.
    company.db().execute(QStringLiteral("ALTER TABLE sale_charges RENAME TO sale_charges_away"));
    bool opened = false;
    whenDialogOpens([&](AppModalOverlay* statement) {
        opened = true;
        // Should the statement open after all, this closes it, so the test fails on `opened` and
        // does not stay waiting in the dialog.
        static_cast<AppDialog*>(statement)->closeButton()->click();
    });
    tapRow(QStringLiteral("V-1"));
    // The handler above is still waiting, as no dialog came. It refers to `opened`, a local of
    // this test, so it is dropped before it can outlive it.
    forgetDialogWaits();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
}

TEST_F(ReceivablesActions, TheStatementShowsPaymentsAndChargesAndRemovesACharge) {
    const qint64 sale =
        addCredit({.reference = QStringLiteral("V-1"), .total = 400, .daysAgo = 40});
    company.db().insert(QStringLiteral("sale_payments"),
                        {{QStringLiteral("sale_id"), sale},
                         {QStringLiteral("date"), QStringLiteral("2026-11-20T09:00:00.000")},
                         {QStringLiteral("method"), QStringLiteral("Transferencia")},
                         {QStringLiteral("amount"), 150},
                         {QStringLiteral("note"), QStringLiteral("Abono")}});
    // The payment row and the amount paid on the sale are written separately, so both have to say
    // 150 for the statement and the list to agree.
    company.db().execute(QStringLiteral("UPDATE sales SET paid = 150 WHERE id = ?"), {sale});
    addCharge(sale, 20);
    showPage();
    QString shown;
    whenDialogOpens([&](AppModalOverlay* statement) {
        // Taken before the charge is removed, because the texts checked below include the charge
        // and the balance with it.
        shown = visibleTexts(statement);
        const QList<AppPill*> pills = statement->findChildren<AppPill*>();
        // One payment gives one pill. ASSERT leaves the handler if there is none, as first() needs
        // an element.
        ASSERT_EQ(pills.size(), 1);
        EXPECT_EQ(pills.first()->text(), QStringLiteral("Transferencia"));
        whenDialogOpens(
            [](AppModalOverlay* confirm) { buttonWithText(confirm, "Eliminar")->click(); },
            statement);
        rowActionWithTip(statement, QStringLiteral("Quitar recargo"))->click();
    });
    tapRow(QStringLiteral("V-1"));
    // The sale was 40 days ago, on 9 November, and falls due 30 days later, on 9 December. The
    // balance is 400 plus the charge of 20 less the 150 paid, L 270.
    for (const char* text :
         {"Estado de la factura", "V-1  ·  Consumidor Final", "Fecha de la venta", "09/11/2026",
          "Fecha máxima de pago", "09/12/2026", "Total de la factura", "+ L 20.00", "− L 150.00",
          "Saldo pendiente", "L 270.00", "Abonos", "Recargos", "Recargo por mora"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.toStdString();
    EXPECT_EQ(chargesOn(company.db(), sale), 0);
    // Without the charge of 20 the balance falls from 270 to 250, and the list has to follow
    // without the page being loaded by the test.
    EXPECT_TRUE(waitUntil([&] {
        return cell(QStringLiteral("V-1"), QStringLiteral("Saldo")).text ==
               QStringLiteral("L 250.00");
    }));
}

TEST_F(ReceivablesActions, TheReminderNeedsAPhoneWhatsAppTakesAndSaysWhatIsOwed) {
    const qint64 maria = addCustomer(QStringLiteral("María López"), QStringLiteral("9876-5432"));
    // A phone of three digits is not one WhatsApp takes, so this customer's invoice must not offer
    // the reminder.
    const qint64 pedro = addCustomer(QStringLiteral("Pedro Díaz"), QStringLiteral("123"));
    const qint64 sale = addCredit({.reference = QStringLiteral("V-1"),
                                   .total = 1000,
                                   .paid = 400,
                                   .daysAgo = 42,
                                   .customerId = maria});
    addCharge(sale, 25);
    addCredit({.reference = QStringLiteral("V-2"), .total = 300, .customerId = pedro});
    showPage();
    // The whole list is compared, which shows that the two other actions remain when the reminder
    // is left out.
    EXPECT_EQ(actionTips(QStringLiteral("V-2")),
              (QStringList{QStringLiteral("Cargar recargo por mora"), QStringLiteral("Abonar")}));
    EXPECT_EQ(actionTips(QStringLiteral("V-1")).first(), QStringLiteral("Cobrar por WhatsApp"));

    QUrl opened;
    // Keeps the link instead of opening it, and returns true as an opener that succeeded would.
    WhatsApp::setOpener([&](const QUrl& url) {
        opened = url;
        return true;
    });
    inDialogOf(QStringLiteral("V-1"), QStringLiteral("Cobrar por WhatsApp"), [](AppDialog* dialog) {
        EXPECT_EQ(visibleTexts(dialog).split('\n').first(), QStringLiteral("Cobrar por WhatsApp"));
        dialog->actionButton()->click();
    });
    ASSERT_TRUE(opened.isValid());
    const QDateTime sold = now().addDays(-42);
    // The text travels encoded in the link, so it is decoded before comparing. The amounts are the
    // 400 paid, the 625 owed and the total of 1,025, which is 1,000 plus the charge of 25; 42 days
    // less 30 makes it 12 days late.
    EXPECT_EQ(QUrlQuery(opened).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              WhatsAppMessages::cobro(QStringLiteral("María López"), 12, QStringLiteral("V-1"),
                                      sold.date(), QStringLiteral("Mi Negocio"),
                                      sold.addDays(30).date(), 400, 625, 1025));
}

TEST_F(ReceivablesActions, TheStatementButtonWantsTwoOpenInvoices) {
    const qint64 maria = addCustomer(QStringLiteral("María López"), QStringLiteral("9876-5432"));
    addCredit(
        {.reference = QStringLiteral("V-1"), .total = 500, .daysAgo = 40, .customerId = maria});
    showPage();
    QString shown;
    whenDialogOpens([&](AppModalOverlay* statement) {
        shown = visibleTexts(statement);
        static_cast<AppDialog*>(statement)->closeButton()->click();
    });
    tapRow(QStringLiteral("V-1"));
    // With a single open invoice the statement does not offer to send the whole account.
    EXPECT_FALSE(shown.contains(QStringLiteral("Mandarle el estado de cuenta completo")));

    // Sold 3 days ago and so not yet due: an invoice counts for the account by being open, not by
    // being late.
    addCredit(
        {.reference = QStringLiteral("V-2"), .total = 200, .daysAgo = 3, .customerId = maria});
    // The second invoice was stored behind the page's back, so the page has to load again and list
    // both before the row is tapped.
    page->load();
    EXPECT_TRUE(waitUntil([&] { return listed().size() == 2; }));
    QUrl opened;
    WhatsApp::setOpener([&](const QUrl& url) {
        opened = url;
        return true;
    });
    QString title;
    whenDialogOpens([&](AppModalOverlay* statement) {
        // Set inside the statement's handler and before its action is clicked, as the chat dialog
        // opens over the statement.
        whenDialogOpens(
            [&](AppModalOverlay* chat) {
                title = visibleTexts(chat).split('\n').first();
                static_cast<AppDialog*>(chat)->actionButton()->click();
            },
            statement);
        auto* action = statement->findChild<QWidget*>(QStringLiteral("statementAction"));
        // Leaves the handler if the action is missing, since the lines below use the pointer.
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(visibleTexts(action).contains(
            QStringLiteral("Mandarle el estado de cuenta completo (2 facturas)")));
        QTest::mouseClick(action, Qt::LeftButton);
    });
    tapRow(QStringLiteral("V-1"));
    EXPECT_TRUE(waitUntil([&] { return opened.isValid(); }));
    EXPECT_EQ(title, QStringLiteral("Estado de cuenta por WhatsApp"));
    const QString text =
        QUrlQuery(opened).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
    // Tapping V-1 must still give a message with both invoices, as it is about the customer's
    // account and not the tapped row.
    EXPECT_TRUE(text.contains(QStringLiteral("V-1")) && text.contains(QStringLiteral("V-2")))
        << text.toStdString();
}
