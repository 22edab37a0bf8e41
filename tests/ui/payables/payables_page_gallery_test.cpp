/*
 * Takes pictures of the payables page and its dialogs at a wide and a narrow window size, checking
 * that each fits. Every shot follows the same path: showPage at the given size, shoot, then done,
 * which clears the windows for the next size. The company lasts through the whole test, so rows
 * are seeded once and shared by both sizes.
 */
#include "payables_page_fixture.h"

#include "db/app_exec.h"
#include "support/layout_check.h"
#include "support/ui_helpers.h"
#include "ui/payables/payables_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/account_payment_dialog.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/lists/app_data_list.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>

namespace {

// The text becomes the end of each picture's name and the size that of the window, so the narrow
// page is saved as "payables-page-420".
const QList<GallerySize>& sizes() {
    static const QList<GallerySize> shown{{QStringLiteral("wide"), {1366, 768}},
                                          {QStringLiteral("420"), {420, 860}}};
    return shown;
}

}  // namespace

class PayablesGallery : public PayablesPageTest {
protected:
    // One purchase is late, one is not due and one has no supplier. C-2041 is 45 days old, so 15
    // days past its 30 day term, and owes 48500 + 350 - 12000 = 36850. Its payment row repeats the
    // 12000 given as `paid`, so that statement and balance agree.
    void seed() {
        const qint64 late =
            addPurchase({.reference = QStringLiteral("C-2041"),
                         .total = 48500,
                         .paid = 12000,
                         .daysAgo = 45,
                         .supplier = QStringLiteral("Distribuidora Centroamericana de Abarrotes")});
        addCharge(late, 350);
        company.db().insert(QStringLiteral("purchase_payments"),
                            {{QStringLiteral("purchase_id"), late},
                             {QStringLiteral("date"), QStringLiteral("2026-11-20T09:00:00.000")},
                             {QStringLiteral("method"), QStringLiteral("Transferencia")},
                             {QStringLiteral("amount"), 12000},
                             {QStringLiteral("note"), QStringLiteral("Abono · BAC")}});
        addPurchase({.reference = QStringLiteral("C-2077"),
                     .total = 3200,
                     .daysAgo = 10,
                     .supplier = QStringLiteral("Lácteos Sula")});
        addPurchase({.reference = QStringLiteral("C-2080"),
                     .total = 86450.75,
                     .paid = 20000,
                     .daysAgo = 20});
    }

    void shoot(QWidget* window, const QString& name) {
        // Pending layout work is finished first, so that what is measured and saved is the final
        // arrangement.
        settleLayouts();
        expectFitsAndSave(window, galleryDir() + QStringLiteral("/payables-") + name);
    }

    void done() {
        delete host;
        // The fixture's destructor deletes `host` again, so it must be null by then. `page` keeps
        // its old value and must not be used until the next showPage.
        host = nullptr;
        closeAllWindows();
    }
};

TEST_F(PayablesGallery, ThePageWithPurchasesAndEmpty) {
    // The empty page is taken first, as nothing removes the seeded purchases afterwards.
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

TEST_F(PayablesGallery, ThePaymentByChequeTheStatementAndTheCharge) {
    seed();
    forEachGalleryShot(sizes(), [&](const QString& suffix, QSize size) {
        showPage(size.width(), size.height());
        inPaymentDialog(QStringLiteral("C-2041"), [&](AccountPaymentDialog* dialog) {
            // The cheque is chosen before anything is typed, because the bank and number fields
            // are hidden under other methods.
            dialog->methodBox()->setCurrentIndex(
                dialog->methodBox()->findText(QStringLiteral("Cheque")));
            typeText(dialog->amountField(), QStringLiteral("2,000"));
            typeText(dialog->bankField(), QStringLiteral("Banco Ficohsa"));
            typeText(dialog->chequeNumberField(), QStringLiteral("004512"));
            shoot(dialog, QStringLiteral("payment-cheque-") + suffix);
            // Closed without confirming, so no payment is recorded and the statement below, like
            // the next size, still shows the seeded figures.
            dialog->closeButton()->click();
        });
        inDialog(QStringLiteral("C-2041"), QStringLiteral("Ver estado de cuenta"),
                 [&](AppModalOverlay* statement) {
                     shoot(statement, QStringLiteral("statement-") + suffix);
                     // The callback closes the dialog so that the next one can be opened from the
                     // list.
                     static_cast<AppDialog*>(statement)->closeButton()->click();
                 });
        inDialog(QStringLiteral("C-2041"), QStringLiteral("Registrar recargo"),
                 [&](AppModalOverlay* charge) {
                     shoot(charge, QStringLiteral("charge-") + suffix);
                     static_cast<AppDialog*>(charge)->closeButton()->click();
                 });
        done();
    });
}
