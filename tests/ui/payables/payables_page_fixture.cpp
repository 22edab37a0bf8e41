/*
 * Seeds purchases and charges straight into the temporary company's tables, shows the payables
 * page in a host window and works it through clicks and keys. Rows are seeded before showPage, and
 * what reads or clicks the list needs showPage first, because it goes through `page`. listed()
 * turns a reference into a row number for cell and clickAction; inDialog builds on clickAction,
 * and inPaymentDialog on inDialog.
 */
#include "payables_page_fixture.h"

#include "core/date_time_text.h"
#include "data/models/purchase.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/payables/payables_page.h"
#include "ui/shared/dialogs/account_payment_dialog.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTest>

// This body runs before the members are destroyed, so the window goes while the company and the
// stopped clock still exist. `host` may be null, which delete accepts; a test that deletes it
// early must reset it to null.
PayablesPageHarness::~PayablesPageHarness() {
    delete host;
    closeAllWindows();
    forgetDialogWaits();
}

qint64 PayablesPageHarness::addPurchase(const SeedPurchase& seed) {
    ++purchasesMade;
    // Fractions of a day count: 28.5 days are 2,462,400 seconds, which lands on 20 November at
    // 22:00. now() is the fixed starting moment, also after a test has advanced the clock.
    const QDateTime when = now().addSecs(-static_cast<qint64>(seed.daysAgo * 24 * 3600));
    return company.db().insert(
        QStringLiteral("purchases"),
        {{QStringLiteral("reference"),
          seed.reference.isEmpty() ? QStringLiteral("C-%1").arg(purchasesMade) : seed.reference},
         {QStringLiteral("date"), DateTimeText::isoLocal(when)},
         {QStringLiteral("supplier"), seed.supplier},
         {QStringLiteral("total"), seed.total},
         {QStringLiteral("paid"), seed.paid},
         {QStringLiteral("status"), Purchase::kCredit}});
}

void PayablesPageHarness::addCharge(qint64 purchaseId, double amount) {
    company.db().insert(QStringLiteral("purchase_charges"),
                        {{QStringLiteral("purchase_id"), purchaseId},
                         {QStringLiteral("date"), DateTimeText::isoLocal(now())},
                         {QStringLiteral("amount"), amount},
                         {QStringLiteral("note"), QStringLiteral("Recargo por mora")}});
}

PayablesPage* PayablesPageHarness::showPage(int width, int height) {
    // Each call makes a new page and overwrites both pointers, so a test that shows the page again
    // deletes the old host first.
    page = new PayablesPage;
    host = showHost(page, width, height);
    EXPECT_TRUE(settled());
    settleLayouts();
    return page;
}

bool PayablesPageHarness::settled() const {
    // A failed read counts as settled too, so showPage also passes when a test has broken a table
    // on purpose.
    return waitUntil(
        [this] { return (!page->loading() || page->failed()) && !page->busyBar()->isVisible(); });
}

QStringList PayablesPageHarness::listed() const {
    QStringList references;
    for (const PayableLine& line : page->list()->rows())
        references << line.row.purchase.reference;
    return references;
}

AppCell PayablesPageHarness::cell(const QString& reference, const QString& header) const {
    const int row = static_cast<int>(listed().indexOf(reference));
    const QAbstractItemModel* model = page->list()->table()->model();
    // An unlisted reference gives row -1, which skips the loop and ends in the failure below.
    // Inside a waitUntil poll, that fails the test even if the row turns up later.
    for (int column = 0; row >= 0 && column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return page->list()->cellAt(row, column);
    ADD_FAILURE() << "no cell " << header.toStdString() << " for " << reference.toStdString();
    return {};
}

QStringList PayablesPageHarness::figures() const {
    return statCardFigures(page->tiles());
}

void PayablesPageHarness::clickAction(const QString& reference, const QString& tooltip) {
    const int row = static_cast<int>(listed().indexOf(reference));
    ASSERT_GE(row, 0) << reference.toStdString();
    QStringList tips;
    // The actions are asked for per row, so the position of the button and the number of buttons
    // are worked out from this row's own tooltips.
    for (const AppListAction& action : page->actionsOf(page->list()->rows().at(row)))
        tips << action.tooltip;
    const int action = static_cast<int>(tips.indexOf(tooltip));
    ASSERT_GE(action, 0) << tooltip.toStdString();
    clickListAction(page->list(), row, action, static_cast<int>(tips.size()));
}

void PayablesPageHarness::inDialog(const QString& reference, const QString& tooltip,
                                   const std::function<void(AppModalOverlay*)>& act) {
    bool opened = false;
    // Armed before the click, and `opened` is read right after it: the callback has to run before
    // clickAction returns.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        opened = true;
        act(overlay);
    });
    clickAction(reference, tooltip);
    EXPECT_TRUE(opened);
}

void PayablesPageHarness::inPaymentDialog(const QString& reference,
                                          const std::function<void(AccountPaymentDialog*)>& act) {
    inDialog(reference, QStringLiteral("Pagar"),
             [&](AppModalOverlay* overlay) { act(static_cast<AccountPaymentDialog*>(overlay)); });
}

void PayablesPageHarness::typeText(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    // Clears the selected text, so an empty `text` leaves an empty field. Real key events make the
    // field react as to a user, which setText would not do.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

::testing::AssertionResult PayablesPageHarness::toastSays(const QString& text) {
    // Compares the whole text of the newest toast only; a later toast hides the expected one.
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}
