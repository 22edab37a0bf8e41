/*
 * Pays credit invoices through the payment dialog and checks each result in three places: the
 * toast, the stored rows, and the receipt as previewed or printed. The tests on both executors
 * cover amounts, cash in the register and a payment made elsewhere in the meantime; the rest cover
 * cheque notes, printing and failures. A handler passed to inPaymentDialog fills in the dialog and
 * confirms or closes it, and the checks on toasts and rows come after. With the slip setting on
 * and no printer set up, a receipt preview follows the payment, so a test either handles it with
 * keepPreview or switches the setting off.
 */
#include "receivables_page_fixture.h"

#include "data/cash/register_repository.h"
#include "data/finance/receivable_repository.h"
#include "data/settings/print_settings.h"
#include "db/app_exec.h"
#include "support/another_register.h"
#include "support/credit_documents.h"
#include "support/fake_printer.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/receivables/receivables_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/account_payment_dialog.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>

namespace {

// Reads the stored sales and payments directly, so the checks do not depend on what the page
// displays.
CreditDocuments salesOf(AppDb& db) {
    return CreditDocuments(db, QStringLiteral("sales"), QStringLiteral("sale_payments"),
                           QStringLiteral("sale_id"));
}

QStringList toastsShown() {
    QStringList messages;
    // Takes in every toast still alive, not just the newest, for cases where a second message
    // follows the one looked for.
    for (const ToastHost* toast : AppToast::live())
        messages << toast->message();
    return messages;
}

// Answers the receipt preview that follows the dialog `after`, keeping its text.
void keepPreview(QString& ticket, const QWidget* after) {
    // Called from inside the payment dialog before confirming. ticket is held by reference and
    // filled when the preview opens, so it has to outlive that moment; callers wait until it is no
    // longer empty.
    whenDialogOpens(
        [&ticket](AppModalOverlay* overlay) {
            // Gives null if some other dialog opened; the assertion then leaves the handler, and
            // ticket stays empty.
            auto* preview = qobject_cast<TicketPreviewDialog*>(overlay);
            ASSERT_NE(preview, nullptr);
            ticket = preview->sheet()->toPlainText();
            preview->closeButton()->click();
        },
        after);
}

}  // namespace

TEST_P(ReceivablesPageOnBoth, TypedAmountsAreReadAndHeldToTheDebt) {
    // Against a debt of 2,000: a comma is read as a thousands separator, half a cent too much is
    // accepted and recorded as exactly 2,000, and two cents too much is refused.
    const struct {
        const char* typed;
        double recorded;  // < 0: cannot be confirmed
        const char* toast;
    } cases[] = {
        {"1,500", 1500, "Abono registrado · queda L 500.00"},
        {"2000.005", 2000, "Factura V-1 pagada por completo"},
        {"2000.02", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Named outright, because the counter behind the automatic references keeps rising from
        // one case to the next.
        const qint64 sale = addCredit({.reference = QStringLiteral("V-1"), .total = 2000});
        // No handler here answers a receipt preview, so none may follow the payment.
        PrintSettings::paymentSlip = false;
        showPage();
        inPaymentDialog(QStringLiteral("V-1"), [&](AccountPaymentDialog* dialog) {
            typeText(dialog->amountField(), QString::fromUtf8(c.typed));
            // A refused amount leaves the confirm button disabled, so the handler has to close the
            // dialog itself.
            if (c.recorded < 0) {
                EXPECT_EQ(dialog->amountInput()->errorText(),
                          QStringLiteral("Debe L 2,000.00. No se puede abonar de más."));
                EXPECT_FALSE(dialog->actionButton()->isEnabled());
                EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Es más de lo que debe"));
                dialog->closeButton()->click();
                return;
            }
            EXPECT_TRUE(dialog->amountInput()->errorText().isEmpty());
            // Only a part payment leaves a rest to show: 2,000 less 1,500 is 500.
            if (c.recorded < 2000) {
                EXPECT_EQ(dialog->restLine().label->text(), QStringLiteral("Le quedaría"));
                EXPECT_EQ(dialog->restLine().value->text(), QStringLiteral("L 500.00"));
            }
            dialog->actionButton()->click();
        });
        // After a refusal there is no new toast to wait for.
        if (c.recorded >= 0) {
            EXPECT_TRUE(toastSays(QString::fromUtf8(c.toast)));
            EXPECT_TRUE(settled());
        }
        // The -1 of the refused case becomes 0 here: nothing may have been stored.
        EXPECT_DOUBLE_EQ(salesOf(company.db()).paidOf(sale), std::max(c.recorded, 0.0));
        // Payments go before the sales they point to. Both are cleared so the next case starts
        // with a single V-1 owing 2,000.
        company.db().execute(QStringLiteral("DELETE FROM sale_payments"));
        company.db().execute(QStringLiteral("DELETE FROM sales"));
        delete host;
        // The harness destructor deletes host as well, so it must not keep the old pointer.
        host = nullptr;
        closeAllWindows();
    }
}

TEST_P(ReceivablesPageOnBoth, PayingAllClosesTheInvoiceAndPreviewsTheReceipt) {
    const qint64 maria = addCustomer(QStringLiteral("María López"));
    // 987.50 plus a charge of 12.50, less 100 paid, makes the 900 that the button for the whole
    // debt has to fill in.
    const qint64 sale = addCredit(
        {.reference = QStringLiteral("V-7"), .total = 987.5, .paid = 100, .customerId = maria});
    addCharge(sale, 12.5);
    showPage();
    QString ticket;
    inPaymentDialog(QStringLiteral("V-7"), [&](AccountPaymentDialog* dialog) {
        // No amount is typed yet, so there is no rest to show.
        EXPECT_FALSE(dialog->restLine().row->isVisible());
        QTest::mouseClick(dialog->allButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("900.00"));
        EXPECT_EQ(dialog->restLine().label->text(), QStringLiteral("Queda pagada"));
        EXPECT_EQ(dialog->restLine().value->text(), QStringLiteral("✓"));
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Abonar L 900.00"));
        // The preview opens as a result of the click below, so its handler has to be in place
        // first.
        keepPreview(ticket, dialog);
        dialog->actionButton()->click();
    });
    EXPECT_TRUE(toastSays(QStringLiteral("Factura V-7 pagada por completo")));
    EXPECT_TRUE(waitUntil([&] { return !ticket.isEmpty(); }));
    EXPECT_TRUE(ticket.contains(QStringLiteral("V-7"))) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("900.00"))) << ticket.toStdString();
    // The list is read again after the payment, so this waits for the paid invoice to drop out.
    EXPECT_TRUE(waitUntil([&] { return listed().isEmpty(); }));
    EXPECT_EQ(salesOf(company.db()).statusOf(sale), QStringLiteral("paid"));
}

TEST_P(ReceivablesPageOnBoth, TheReceiptsFiguresWithALateChargeMakeItsBalance) {
    // The 100 is already paid when the dialog opens, so the receipt has to show it apart from the
    // new payment.
    const qint64 sale = addCredit({.reference = QStringLiteral("V-8"), .total = 1000, .paid = 100});
    addCharge(sale, 50);
    showPage();
    QString ticket;
    inPaymentDialog(QStringLiteral("V-8"), [&](AccountPaymentDialog* dialog) {
        typeText(dialog->amountField(), QStringLiteral("300"));
        keepPreview(ticket, dialog);
        dialog->actionButton()->click();
    });
    ASSERT_TRUE(waitUntil([&] { return !ticket.isEmpty(); }));
    // Each figure of the receipt by its label: the amount after the last "L ".
    const auto figure = [&ticket](const QString& label) {
        for (const QString& line : ticket.split(u'\n')) {
            if (line.startsWith(label))
                return line.mid(line.lastIndexOf(QStringLiteral("L ")) + 2).toDouble();
        }
        ADD_FAILURE() << "no line " << label.toStdString() << " in\n" << ticket.toStdString();
        return 0.0;
    };
    const double total = figure(QStringLiteral("Total de la factura"));
    const double charges = figure(QStringLiteral("Recargos por mora"));
    const double before = figure(QStringLiteral("Abonado antes"));
    const double now = figure(QStringLiteral("Este abono"));
    const double balance = figure(QStringLiteral("SALDO PENDIENTE"));
    EXPECT_EQ(total, 1000);
    EXPECT_EQ(charges, 50);
    EXPECT_EQ(before, 100);
    EXPECT_EQ(now, 300);
    EXPECT_EQ(balance, 650);
    // 1,000 + 50 - 100 - 300 = 650. Without the line for charges the customer could not work out
    // the balance from the paper.
    EXPECT_DOUBLE_EQ(total + charges - before - now, balance);
}

TEST_P(ReceivablesPageOnBoth, CashPaymentsCountInTheOpenRegisterAndCardsDoNot) {
    const qint64 sale = addCredit({.reference = QStringLiteral("V-3"), .total = 1000});
    // The register has to be open before the payments, or there would be no drawer for the cash to
    // count in.
    const CashRegister drawer = RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 500);
    PrintSettings::paymentSlip = false;
    showPage();
    // Read as a starting point, so that only the rise is checked and not what the drawer opened
    // with.
    const double before = RegisterRepository().expectedCash(drawer);
    const struct {
        const char* method;
        double raise;
    } cases[] = {{"Efectivo", 300}, {"Tarjeta", 0}};
    // What cash has added so far. It also tells the first round from the second for the toast
    // below, which works only because cash comes first in the table.
    double raised = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // The clock does not move by itself; this gives each payment its own moment.
        clock.advance(60);
        inPaymentDialog(QStringLiteral("V-3"), [&](AccountPaymentDialog* dialog) {
            typeText(dialog->amountField(), QStringLiteral("300"));
            dialog->methodBox()->setCurrentIndex(
                dialog->methodBox()->findText(QString::fromUtf8(c.method)));
            dialog->actionButton()->click();
        });
        // Both payments lower the debt by 300, to 700 and then 400, whichever method is used.
        EXPECT_TRUE(toastSays(QStringLiteral("Abono registrado · queda L ") +
                              (raised == 0 ? QStringLiteral("700.00") : QStringLiteral("400.00"))));
        EXPECT_TRUE(settled());
        raised += c.raise;
        // Stays at 300 above the start after the card payment, which settles the invoice but puts
        // nothing in the drawer.
        EXPECT_DOUBLE_EQ(RegisterRepository().expectedCash(drawer), before + raised);
    }
    EXPECT_EQ(salesOf(company.db()).paymentCount(sale), 2);
}

TEST_P(ReceivablesPageOnBoth, APaymentMadeMeanwhileElsewhereIsRefusedInTheDialog) {
    const qint64 sale = addCredit({.reference = QStringLiteral("V-5"), .total = 1000});
    showPage();
    inPaymentDialog(QStringLiteral("V-5"), [&](AccountPaymentDialog* dialog) {
        // Starts while this dialog is already open, so the dialog still holds the old debt of
        // 1,000 when 600 gets paid from the other register.
        std::future<QString> elsewhere = startOnAnotherRegister(company.db(), [sale](AppDb& db) {
            ReceivableRepository(&db).registerPayment(sale, 600, QStringLiteral("Efectivo"), {}, {},
                                                      {});
        });
        // Polls with a zero wait because get() would block without limit; once the future is
        // ready, get() below returns at once.
        ASSERT_TRUE(waitUntil([&] {
            return elsewhere.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }));
        EXPECT_EQ(elsewhere.get(), QString());
        // Fills in the 1,000 the dialog knew, though only 400 is owed by now.
        QTest::mouseClick(dialog->allButton(), Qt::LeftButton);
        dialog->actionButton()->click();
        // The refusal comes back into the open dialog, with the new debt in its message, so the
        // cashier can correct the amount.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->amountInput()->errorText(),
                  QStringLiteral("Debe L 400.00. No se puede abonar de más."));
        dialog->closeButton()->click();
    });
    // Just the payment from the other register is stored; the refused one left neither an amount
    // nor a row.
    EXPECT_DOUBLE_EQ(salesOf(company.db()).paidOf(sale), 600);
    EXPECT_EQ(salesOf(company.db()).paymentCount(sale), 1);
}

// The TEST_P cases above run only through this line. The tests below use the plain fixture and run
// once.
INSTANTIATE_ON_BOTH_EXECUTORS(ReceivablesPageOnBoth);

TEST_F(ReceivablesPageTest, TheChequeGoesIntoTheNoteOnlyWhenPaidByCheque) {
    const qint64 sale = addCredit({.reference = QStringLiteral("V-8"), .total = 1000});
    PrintSettings::paymentSlip = false;
    showPage();
    // Typed for a cheque, then paid in cash: neither goes with the payment.
    inPaymentDialog(QStringLiteral("V-8"), [&](AccountPaymentDialog* dialog) {
        // Fills in the cheque and then changes the method, so the hidden fields still hold text
        // when the payment is confirmed.
        dialog->methodBox()->setCurrentIndex(
            dialog->methodBox()->findText(QStringLiteral("Cheque")));
        typeText(dialog->amountField(), QStringLiteral("100"));
        typeText(dialog->bankField(), QStringLiteral("Ficohsa"));
        typeText(dialog->chequeNumberField(), QStringLiteral("54"));
        dialog->methodBox()->setCurrentIndex(
            dialog->methodBox()->findText(QStringLiteral("Efectivo")));
        EXPECT_FALSE(dialog->chequeFields()->isVisible());
        dialog->actionButton()->click();
    });
    EXPECT_TRUE(toastSays(QStringLiteral("Abono registrado · queda L 900.00")));
    EXPECT_TRUE(settled());
    inPaymentDialog(QStringLiteral("V-8"), [&](AccountPaymentDialog* dialog) {
        // A newly opened dialog does not start on the cheque, even though the last one had it
        // chosen for a while.
        EXPECT_FALSE(dialog->chequeFields()->isVisible());
        dialog->methodBox()->setCurrentIndex(
            dialog->methodBox()->findText(QStringLiteral("Cheque")));
        EXPECT_TRUE(dialog->chequeFields()->isVisible());
        typeText(dialog->amountField(), QStringLiteral("250"));
        typeText(dialog->bankField(), QStringLiteral("Ficohsa"));
        typeText(dialog->chequeNumberField(), QStringLiteral("55"));
        // The spaces around the note are typed on purpose: the stored note has to come out
        // trimmed.
        typeText(dialog->noteField(), QStringLiteral(" parcial "));
        dialog->actionButton()->click();
    });
    EXPECT_TRUE(toastSays(QStringLiteral("Abono registrado · queda L 650.00")));
    // Ordered by id, so the cash payment comes first and the cheque last.
    const Rows stored = company.db().rawQuery(
        QStringLiteral("SELECT method, note FROM sale_payments WHERE sale_id = ? ORDER BY id"),
        {sale});
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.first().value(QStringLiteral("method")).toString(),
              QStringLiteral("Efectivo"));
    // With nothing typed as a note the payment gets this plain word, and no trace of the bank or
    // number entered earlier.
    EXPECT_EQ(stored.first().value(QStringLiteral("note")).toString(), QStringLiteral("Abono"));
    EXPECT_EQ(stored.last().value(QStringLiteral("method")).toString(), QStringLiteral("Cheque"));
    // The typed note comes first, followed by the bank and the cheque number.
    EXPECT_EQ(stored.last().value(QStringLiteral("note")).toString(),
              QStringLiteral("parcial · Cheque Ficohsa N.º 55"));
}

TEST_F(ReceivablesPageTest, TheSlipPrintsWithWhatThePaymentDid) {
    FakePrinter printer;
    // Set before the payment, so the slip goes to the fake printer and no preview has to be
    // answered.
    useNetworkPrinter(printer.port());
    const qint64 ana = addCustomer(QStringLiteral("Ana Reyes"));
    addCredit({.reference = QStringLiteral("V-9"), .total = 1000, .paid = 250, .customerId = ana});
    showPage();
    inPaymentDialog(QStringLiteral("V-9"), [&](AccountPaymentDialog* dialog) {
        typeText(dialog->amountField(), QStringLiteral("300"));
        dialog->actionButton()->click();
    });
    // Has to stop the test on failure, since first() below needs at least one job.
    ASSERT_TRUE(printer.waitForJobs(1));
    const QByteArray slip = printer.jobs.first();
    EXPECT_TRUE(slip.contains("V-9"));
    EXPECT_TRUE(slip.contains("Ana Reyes"));
    // The slip carries this payment of 300, the 250 paid before and the rest: 1,000 - 250 - 300 =
    // 450.
    EXPECT_TRUE(slip.contains("300.00"));
    EXPECT_TRUE(slip.contains("250.00"));
    EXPECT_TRUE(slip.contains("450.00"));
}

TEST_F(ReceivablesPageTest, WithTheSlipSettingOffNothingPrints) {
    FakePrinter printer;
    useNetworkPrinter(printer.port());
    PrintSettings::paymentSlip = false;
    addCredit({.reference = QStringLiteral("V-2"), .total = 500});
    showPage();
    inPaymentDialog(QStringLiteral("V-2"), [&](AccountPaymentDialog* dialog) {
        typeText(dialog->amountField(), QStringLiteral("100"));
        dialog->actionButton()->click();
    });
    EXPECT_TRUE(toastSays(QStringLiteral("Abono registrado · queda L 400.00")));
    // That nothing prints cannot be waited for, so this gives a late job a fixed time to turn up
    // before looking.
    QTest::qWait(300);
    EXPECT_TRUE(printer.jobs.isEmpty());
    // The setting turns off the preview as well as the printing.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ReceivablesPageTest, APrinterThatFailsLeavesThePaymentAndWarns) {
    quint16 nobody = 0;
    {
        // Borrows a free port from the system and gives it back at the end of the block, so
        // nothing answers there. The number is read while the server still listens, as a closed
        // one reports 0.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        nobody = closed.serverPort();
    }
    useNetworkPrinter(nobody);
    const qint64 sale = addCredit({.reference = QStringLiteral("V-4"), .total = 500});
    showPage();
    inPaymentDialog(QStringLiteral("V-4"), [&](AccountPaymentDialog* dialog) {
        typeText(dialog->amountField(), QStringLiteral("100"));
        dialog->actionButton()->click();
    });
    // The payment is stored before printing is tried, so the warning has to say that it stands.
    // The reason after the colon varies and is not compared.
    EXPECT_TRUE(waitUntil([] {
        return newestToast().startsWith(
            QStringLiteral("El abono quedó registrado, pero no se pudo imprimir el recibo: "));
    })) << newestToast().toStdString();
    EXPECT_DOUBLE_EQ(salesOf(company.db()).paidOf(sale), 100);
}

TEST_F(ReceivablesPageTest, AReloadThatFailsAfterThePaymentStillConfirmsIt) {
    const qint64 sale = addCredit({.reference = QStringLiteral("V-6"), .total = 500});
    PrintSettings::paymentSlip = false;
    showPage();
    inPaymentDialog(QStringLiteral("V-6"), [&](AccountPaymentDialog* dialog) {
        // Done with the dialog already open: the page has read its list, the payment itself still
        // goes through, and only the reload after it fails.
        company.db().execute(QStringLiteral("ALTER TABLE customers RENAME TO customers_away"));
        typeText(dialog->amountField(), QStringLiteral("100"));
        dialog->actionButton()->click();
    });
    // The error from the reload comes after the confirmation and is the newest toast.
    EXPECT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo cargar: "));
    })) << newestToast().toStdString();
    // toastSays would see only the error by now, so the confirmation is looked for among all the
    // toasts still shown.
    EXPECT_TRUE(toastsShown().contains(QStringLiteral("Abono registrado · queda L 400.00")))
        << toastsShown().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(salesOf(company.db()).paidOf(sale), 100);
}
