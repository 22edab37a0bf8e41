/*
 * Seeds a temporary company with customers, credit sales and late charges, shows the receivables
 * page over it and drives that page by mouse and keyboard. Rows go straight into the database, so
 * a test adds them before showPage has the page read them. showPage sets the page and host that
 * the readers and click helpers rely on, so none of those may run before it. Rows are found by
 * sale reference through listed(), which means a sale hidden by a filter or a search cannot be
 * clicked.
 */
#include "receivables_page_fixture.h"

#include "core/date_time_text.h"
#include "core/whatsapp.h"
#include "data/settings/print_settings.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/receivables/receivables_page.h"
#include "ui/shared/dialogs/account_payment_dialog.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTest>

ReceivablesPageHarness::ReceivablesPageHarness() {
    // The setting is shared by the whole program and some tests switch it off, so every harness
    // starts by putting it back on.
    PrintSettings::paymentSlip = true;
}

ReceivablesPageHarness::~ReceivablesPageHarness() {
    // The window goes while company and clock still exist, as members are destroyed after this
    // body. Deleting a null host does nothing, which lets a test delete it early and set it to
    // nullptr.
    delete host;
    closeAllWindows();
    forgetDialogWaits();
    WhatsApp::setOpener({});
}

qint64 ReceivablesPageHarness::addCustomer(const QString& name, const QString& phone,
                                           int creditDays) {
    return company.db().insert(QStringLiteral("customers"),
                               {{QStringLiteral("name"), name},
                                {QStringLiteral("phone"), phone},
                                {QStringLiteral("credit_days"), creditDays}});
}

qint64 ReceivablesPageHarness::addCredit(const SeedCredit& credit) {
    // Sales with a name of their own count too: an unnamed sale added after one named sale becomes
    // V-2.
    ++salesMade;
    // Multiplied as a double and cut to whole seconds last, so part days count: 28.5 gives
    // 2,462,400 seconds, which is 20 November at 22:00.
    const QDateTime when = now().addSecs(-static_cast<qint64>(credit.daysAgo * 24 * 3600));
    // The paid amount is set on the sale alone, with no row in sale_payments, and a sale without a
    // customer stores NULL.
    return company.db().insert(
        QStringLiteral("sales"),
        {{QStringLiteral("reference"),
          credit.reference.isEmpty() ? QStringLiteral("V-%1").arg(salesMade) : credit.reference},
         {QStringLiteral("date"), DateTimeText::isoLocal(when)},
         {QStringLiteral("total"), credit.total},
         {QStringLiteral("paid"), credit.paid},
         {QStringLiteral("status"), QStringLiteral("credit")},
         {QStringLiteral("cai_number"), credit.cai},
         {QStringLiteral("customer_id"),
          credit.customerId ? QVariant(*credit.customerId) : QVariant()}});
}

void ReceivablesPageHarness::addCharge(qint64 saleId, double amount) {
    company.db().insert(QStringLiteral("sale_charges"),
                        {{QStringLiteral("sale_id"), saleId},
                         {QStringLiteral("date"), DateTimeText::isoLocal(now())},
                         {QStringLiteral("amount"), amount},
                         {QStringLiteral("note"), QStringLiteral("Recargo por mora")}});
}

ReceivablesPage* ReceivablesPageHarness::showPage(int width, int height) {
    page = new ReceivablesPage;
    host = showHost(page, width, height);
    // Reads page, so page has to be set by now. A failure here does not stop the test.
    EXPECT_TRUE(settled());
    settleLayouts();
    return page;
}

bool ReceivablesPageHarness::settled() const {
    // A failed read counts as settled, so a test of a failure need not sit out the wait.
    return waitUntil(
        [this] { return (!page->loading() || page->failed()) && !page->busyBar()->isVisible(); });
}

QStringList ReceivablesPageHarness::listed() const {
    QStringList references;
    for (const ReceivableLine& line : page->list()->rows())
        references << line.row.sale.reference;
    return references;
}

AppCell ReceivablesPageHarness::cell(const QString& reference, const QString& header) const {
    const QStringList shown = listed();
    const int row = static_cast<int>(shown.indexOf(reference));
    const QAbstractItemModel* model = page->list()->table()->model();
    // An unlisted reference gives row -1, which skips the loop and ends in the failure below with
    // an empty cell.
    for (int column = 0; row >= 0 && column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return page->list()->cellAt(row, column);
    ADD_FAILURE() << "no cell " << header.toStdString() << " for " << reference.toStdString();
    return {};
}

QStringList ReceivablesPageHarness::figures() const {
    return statCardFigures(page->tiles());
}

void ReceivablesPageHarness::clickAction(const QString& reference, const QString& tooltip) {
    const int row = static_cast<int>(listed().indexOf(reference));
    ASSERT_GE(row, 0) << reference.toStdString();
    // Comes after the row check because actionTips takes the row without checking it.
    const QStringList tips = actionTips(reference);
    const int action = static_cast<int>(tips.indexOf(tooltip));
    ASSERT_GE(action, 0) << tooltip.toStdString();
    clickListAction(page->list(), row, action, static_cast<int>(tips.size()));
}

QStringList ReceivablesPageHarness::actionTips(const QString& reference) const {
    QStringList tips;
    const int row = static_cast<int>(listed().indexOf(reference));
    for (const AppListAction& action : page->actionsOf(page->list()->rows().at(row).row))
        tips << action.tooltip;
    return tips;
}

void ReceivablesPageHarness::inPaymentDialog(
    const QString& reference, const std::function<void(AccountPaymentDialog*)>& act) {
    bool opened = false;
    // Set up before the click, because act has to have run by the time clickAction returns. The
    // next overlay must be the payment dialog, as the cast does not check it.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        opened = true;
        act(static_cast<AccountPaymentDialog*>(overlay));
    });
    clickAction(reference, QStringLiteral("Abonar"));
    EXPECT_TRUE(opened);
}

void ReceivablesPageHarness::typeText(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

::testing::AssertionResult ReceivablesPageHarness::toastSays(const QString& text) {
    // Compares only the newest toast, and its whole text, so a message that a later toast has
    // followed is not found here.
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}
