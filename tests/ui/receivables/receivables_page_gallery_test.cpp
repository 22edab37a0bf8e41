/*
 * Takes pictures of the receivables page, its payment dialog, the receipt preview and the account
 * statement, each at a wide and a narrow window size, and checks that the layout fits. Every size
 * gets a window of its own: showPage opens it, shoot saves it and done closes it. The database
 * lives through all sizes of a test, so whatever one round changes has to be undone before the
 * next.
 */
#include "receivables_page_fixture.h"

#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/receivables/receivables_page.h"
#include "ui/shared/dialogs/account_payment_dialog.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/lists/app_data_list.h"

#include "ui/shared/buttons/app_primary_button.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

const QList<GallerySize>& sizes() {
    static const QList<GallerySize> shown{{QStringLiteral("wide"), {1366, 768}},
                                          {QStringLiteral("420"), {420, 860}}};
    return shown;
}

}  // namespace

class ReceivablesGallery : public ReceivablesPageTest {
protected:
    // Four sales that differ in what the page can show: a late one with a charge and a payment,
    // one within the term, one late by a customer's own 15 days (20 days old, so 5 late), and one
    // with no customer.
    void seed() {
        const qint64 maria = addCustomer(QStringLiteral("María Fernanda López Castillo"),
                                         QStringLiteral("9876-5432"));
        const qint64 ferreteria =
            addCustomer(QStringLiteral("Ferretería El Martillo"), QStringLiteral("2233-4455"), 15);
        const qint64 late = addCredit({.reference = QStringLiteral("V-1042"),
                                       .total = 12500,
                                       .paid = 4000,
                                       .daysAgo = 45,
                                       .customerId = maria,
                                       .cai = QStringLiteral("000-001-01-00001042")});
        addCharge(late, 350);
        // Matches the 4,000 already set as paid on V-1042, so the sale and its list of payments
        // agree.
        company.db().insert(QStringLiteral("sale_payments"),
                            {{QStringLiteral("sale_id"), late},
                             {QStringLiteral("date"), QStringLiteral("2026-11-20T09:00:00.000")},
                             {QStringLiteral("method"), QStringLiteral("Transferencia")},
                             {QStringLiteral("amount"), 4000},
                             {QStringLiteral("note"), QStringLiteral("Abono · BAC")}});
        addCredit({.reference = QStringLiteral("V-1077"),
                   .total = 3200,
                   .paid = 0,
                   .daysAgo = 10,
                   .customerId = maria});
        addCredit({.reference = QStringLiteral("V-1080"),
                   .total = 86450.75,
                   .paid = 20000,
                   .daysAgo = 20,
                   .customerId = ferreteria});
        addCredit({.reference = QStringLiteral("V-1101"), .total = 450, .daysAgo = 2});
    }

    void shoot(QWidget* window, const QString& name) {
        // Pending layout work has to finish first, or the check would measure a window still being
        // arranged.
        settleLayouts();
        expectFitsAndSave(window, galleryDir() + QStringLiteral("/receivables-") + name);
    }

    void done() {
        delete host;
        // Keeps the harness destructor from deleting the same window again. page is not reset, so
        // it must not be used until the next showPage.
        host = nullptr;
        closeAllWindows();
    }

    void tapFirstRow() {
        QTableView* table = page->list()->table();
        // The page may show cards instead of a table, and each view has its own positions. Cards
        // are clicked 30 by 20 pixels inside the top left corner, table rows in the middle of
        // their first cell.
        if (page->list()->showsCards()) {
            QListView* cards = page->list()->cards();
            QTest::mouseClick(
                cards->viewport(), Qt::LeftButton, {},
                cards->visualRect(cards->model()->index(0, 0)).topLeft() + QPoint(30, 20));
            return;
        }
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(0, 0)).center());
    }
};

TEST_F(ReceivablesGallery, ThePageWithInvoicesAndEmpty) {
    // Runs before seed(), because the empty page can only be shown while the database has no
    // sales.
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("empty-") + suffix);
        done();
    });
    seed();
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        shoot(host, QStringLiteral("page-") + suffix);
        done();
    });
}

TEST_F(ReceivablesGallery, ThePaymentByChequeTheStatementAndTheReceipt) {
    seed();
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        inPaymentDialog(QStringLiteral("V-1042"), [&](AccountPaymentDialog* dialog) {
            // The method is chosen first, as the bank and number fields are shown for a cheque
            // only.
            dialog->methodBox()->setCurrentIndex(
                dialog->methodBox()->findText(QStringLiteral("Cheque")));
            typeText(dialog->amountField(), QStringLiteral("2,000"));
            typeText(dialog->bankField(), QStringLiteral("Banco Ficohsa"));
            typeText(dialog->chequeNumberField(), QStringLiteral("004512"));
            shoot(dialog, QStringLiteral("payment-cheque-") + suffix);
            // Registered from inside the payment dialog, before the click that confirms, so the
            // preview that follows finds its handler waiting.
            whenDialogOpens(
                [&](AppModalOverlay* preview) {
                    shoot(preview, QStringLiteral("receipt-preview-") + suffix);
                    static_cast<QDialog*>(preview)->close();
                },
                dialog);
            dialog->actionButton()->click();
        });
        // 12,500 plus the charge of 350, less 4,000 and the new 2,000, leaves 6,850. The same text
        // is expected at both sizes.
        EXPECT_TRUE(toastSays(QStringLiteral("Abono registrado · queda L 6,850.00")));
        EXPECT_TRUE(settled());
        // Has to be waiting before the tap on the row opens the statement.
        whenDialogOpens([&](AppModalOverlay* statement) {
            shoot(statement, QStringLiteral("statement-") + suffix);
            static_cast<AppDialog*>(statement)->closeButton()->click();
        });
        tapFirstRow();
        // Takes the cheque back and resets the sale to 4,000 paid, so the next size starts from
        // the same debt of 8,850.
        company.db().execute(QStringLiteral("DELETE FROM sale_payments WHERE method = 'Cheque'"));
        company.db().execute(
            QStringLiteral("UPDATE sales SET paid = 4000, status = 'credit' "
                           "WHERE reference = 'V-1042'"));
        done();
    });
}
