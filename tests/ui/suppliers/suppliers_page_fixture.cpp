/*
 * Drives the suppliers page with real mouse and key events and reads back what it shows, for the
 * suites that inherit these helpers. Rows are seeded through the repository or raw SQL; showPage()
 * then builds the page that the other helpers reach through `page`, so it has to run before them.
 * Page actions end in settle(), which lets a test read the list right after the call. Dialog
 * handlers are registered before the click that opens the dialog.
 */
#include "suppliers_page_fixture.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/models/app_user.h"
#include "data/models/row_fields.h"
#include "data/people/supplier_repository.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/suppliers/supplier_form.h"
#include "ui/suppliers/suppliers_page.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

const QString kAdminPin = QStringLiteral("482913");
const QString kCashierPin = QStringLiteral("4821");

}  // namespace

// The administrator is added first because the login right after it uses that user's PIN.
SuppliersPageHarness::SuppliersPageHarness() {
    addTestUser(QStringLiteral("Ana"), AppUser::kAdmin, kAdminPin);
    AuthService::instance().loginConPin(kAdminPin);
}

// This body runs before the members are destroyed, so the company still exists while the windows
// close and the user logs out.
SuppliersPageHarness::~SuppliersPageHarness() {
    closeAllWindows();
    AuthService::instance().logout();
}

qint64 SuppliersPageHarness::addSupplier(const QString& name, const QString& company,
                                         const QString& phone, const QString& rtn) {
    return SupplierRepository().create(
        {.name = name, .company = company, .phone = phone, .rtn = rtn});
}

void SuppliersPageHarness::addPurchase(std::optional<qint64> supplierId, double total,
                                       double paid) {
    // The status follows from the amounts: 100 of 100 or 130 of 100 gives "paid", 99.99 of 100
    // gives "credit". The counter is raised before use, so references run C-1, C-2 and stay
    // distinct within one test.
    company.db().rawInsert(
        QStringLiteral("INSERT INTO purchases (reference, date, supplier_id, total, paid, status) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("C-%1").arg(++purchases_), DateTimeText::isoLocal(Clock::now()),
         RowFields::idValue(supplierId), total, paid,
         paid >= total ? QStringLiteral("paid") : QStringLiteral("credit")});
}

QList<Supplier> SuppliersPageHarness::stored() {
    return SupplierRepository().all();
}

void SuppliersPageHarness::signInCashier() {
    addTestUser(QStringLiteral("Marta"), QStringLiteral("cajero"), kCashierPin);
    // A failed ASSERT leaves this helper only; the calling test records the failure and carries
    // on.
    ASSERT_TRUE(AuthService::instance().loginConPin(kCashierPin));
}

SuppliersPage* SuppliersPageHarness::showPage(int width, int height) {
    page = new SuppliersPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

void SuppliersPageHarness::settle() const {
    // EXPECT lets the caller continue after a timeout, so later checks may then report on a page
    // that is still loading.
    EXPECT_TRUE(waitUntil([this] { return page->settled() && !page->loading(); }));
    settleLayouts();
}

QStringList SuppliersPageHarness::listed() const {
    QStringList names;
    for (const SupplierListRow& row : page->list()->rows())
        names << row.supplier.name;
    return names;
}

AppCell SuppliersPageHarness::cell(const QString& name, const QString& header) const {
    const int row = static_cast<int>(listed().indexOf(name));
    const QAbstractItemModel* model = page->list()->table()->model();
    // An unlisted name gives row -1, which skips the loop and ends in the failure below. Columns
    // are found by header text, so reordering them does not break the tests.
    for (int column = 0; row >= 0 && column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return page->list()->cellAt(row, column);
    ADD_FAILURE() << "no cell " << header.toStdString() << " for " << name.toStdString();
    return {};
}

QStringList SuppliersPageHarness::figures() const {
    return statCardFigures(page->figures());
}

void SuppliersPageHarness::typeSearch(const QString& text) {
    typeInto(page->search(), text);
    settle();
}

void SuppliersPageHarness::withForm(const std::function<void(SupplierForm*)>& act,
                                    const QString& name) {
    // The handler refers to `act` and `form` work by reference, so the dialog has to open before
    // this function returns.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* form = qobject_cast<SupplierForm*>(overlay);
        ASSERT_NE(form, nullptr);
        act(form);
        // A form that saved or was closed by `act` is already hidden; one left open is dismissed
        // here.
        if (form->isVisible())
            form->reject();
    });
    if (name.isEmpty()) {
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
    } else {
        const int row = static_cast<int>(listed().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        // Editing is action 0 of the two an administrator has. A cashier has one action, so these
        // counts do not fit that role.
        clickListAction(page->list(), row, 0, 2);
    }
    settle();
}

void SuppliersPageHarness::deleteRow(const QString& name, bool confirm) {
    // Without `confirm` no handler waits for a question, which suits a supplier whose deletion is
    // refused outright.
    if (confirm)
        whenDialogOpens([name](AppModalOverlay* overlay) {
            EXPECT_TRUE(visibleTexts(overlay).contains(QStringLiteral("¿Eliminar a \"") + name +
                                                       QStringLiteral("\"?")));
            QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
        });
    const int row = static_cast<int>(listed().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    clickListAction(page->list(), row, 1, 2);
    settle();
}

void SuppliersPageHarness::typeInto(QLineEdit* field, const QString& text) {
    // Key clicks alone would add to the old text, so it is selected and erased first. An empty
    // `text` just clears the field.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

::testing::AssertionResult SuppliersPageHarness::toastSays(const QString& text) {
    // Polls because the toast can appear after the action returns; on a timeout the message quotes
    // the toast that was there instead.
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}
