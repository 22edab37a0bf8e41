/*
 * Drives the customers page for its tests: it prepares people and credits in the database, shows
 * the page, works it by mouse and keyboard, and reads back what it lists. Construction signs in an
 * administrator, and showPage() must come before any method that uses the page. Actions that
 * change the list end in settle(), so a test can read the result straight away. Rows are found by
 * customer name, through the order that listed() returns.
 */
#include "customers_page_fixture.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/models/app_user.h"
#include "data/models/row_fields.h"
#include "data/people/customer_repository.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/customers/customer_form.h"
#include "ui/customers/customers_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

const QString kAdminPin = QStringLiteral("482913");
const QString kCashierPin = QStringLiteral("4821");

}  // namespace

CustomersPageHarness::CustomersPageHarness() {
    addTestUser(QStringLiteral("Ana"), AppUser::kAdmin, kAdminPin);
    AuthService::instance().loginConPin(kAdminPin);
}

CustomersPageHarness::~CustomersPageHarness() {
    // The widgets go before the logout, so the page does not outlive the session it was shown
    // under. Dialog waits are dropped because one left over from withForm() would still refer to a
    // call that has ended.
    delete host;
    closeAllWindows();
    forgetDialogWaits();
    AuthService::instance().logout();
}

qint64 CustomersPageHarness::addCustomer(Customer customer) {
    const qint64 id = CustomerRepository().create(customer);
    // Points are written to the table directly, after the row exists, so a test can start from any
    // positive balance without earning it through sales.
    if (customer.points > 0)
        company.db().execute(QStringLiteral("UPDATE customers SET points = ? WHERE id = ?"),
                             {customer.points, id});
    return id;
}

qint64 CustomersPageHarness::addCustomer(const QString& name) {
    return addCustomer(Customer{.name = name});
}

qint64 CustomersPageHarness::addCredit(std::optional<qint64> customerId, double total,
                                       double paid) {
    // Writes a bare credit sale, without going through the counter. What is owed is total less
    // paid: 500 with 200 paid leaves 300. The counter gives the references V-1, V-2 and so on, and
    // the customer may be left out.
    return company.db().insert(QStringLiteral("sales"),
                               {{QStringLiteral("reference"), QStringLiteral("V-%1").arg(++sales_)},
                                {QStringLiteral("date"), DateTimeText::isoLocal(Clock::now())},
                                {QStringLiteral("total"), total},
                                {QStringLiteral("paid"), paid},
                                {QStringLiteral("status"), QStringLiteral("credit")},
                                {QStringLiteral("customer_id"), RowFields::idValue(customerId)}});
}

// Asks the repository and not the page, so a test can tell what was saved from what is shown.
std::optional<Customer> CustomersPageHarness::storedCustomer(qint64 id) const {
    return CustomerRepository().findById(id);
}

qsizetype CustomersPageHarness::storedCount() const {
    return CustomerRepository().all().size();
}

// Replaces the administrator as the signed-in user. Call it before showPage() when the page is to
// be built with the cashier signed in.
void CustomersPageHarness::signInCashier() {
    addTestUser(QStringLiteral("Marta"), QStringLiteral("cajero"), kCashierPin);
    ASSERT_TRUE(AuthService::instance().loginConPin(kCashierPin));
}

CustomersPage* CustomersPageHarness::showPage(int width, int height) {
    page = new CustomersPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

void CustomersPageHarness::settle() const {
    // Both conditions are needed: the page must have no work pending and no load under way. A
    // timeout is recorded as a failure, but the test goes on.
    EXPECT_TRUE(waitUntil([this] { return page->settled() && !page->loading(); }));
    settleLayouts();
}

// The position in this list is the row number that cell(), withForm() and deleteRow() use. With
// two customers of the same name they take the first.
QStringList CustomersPageHarness::listed() const {
    QStringList names;
    for (const Customer& customer : page->list()->rows())
        names << customer.name;
    return names;
}

AppCell CustomersPageHarness::cell(const QString& name, const QString& header) const {
    const int row = static_cast<int>(listed().indexOf(name));
    const QAbstractItemModel* model = page->list()->table()->model();
    // An unknown name gives row -1, which skips the loop and ends in the same failure as an
    // unknown header.
    for (int column = 0; row >= 0 && column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return page->list()->cellAt(row, column);
    ADD_FAILURE() << "no cell " << header.toStdString() << " for " << name.toStdString();
    return {};
}

QStringList CustomersPageHarness::figures() const {
    return statCardFigures(page->figures());
}

void CustomersPageHarness::typeSearch(const QString& text) {
    typeInto(page->search(), text);
    settle();
}

void CustomersPageHarness::chooseFilter(const QString& label) {
    chooseSegment(page->filters(), label);
    settle();
}

void CustomersPageHarness::withForm(const std::function<void(CustomerForm*)>& act,
                                    const QString& name) {
    // Registered before the click that opens the form. It holds act by reference, so the form has
    // to open before withForm() returns.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* form = qobject_cast<CustomerForm*>(overlay);
        ASSERT_NE(form, nullptr);
        act(form);
        // Closes a form that act left open, for instance after a refused save, so that it does not
        // stay over the page.
        if (form->isVisible())
            form->reject();
    });
    // No name means a new customer through the add button; a name opens that customer's row by its
    // first action.
    if (name.isEmpty()) {
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
    } else {
        const int row = static_cast<int>(listed().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        // The number of actions is asked of the page, since it can differ with the row, and the
        // click needs it to hit the right one.
        clickListAction(page->list(), row, 0,
                        static_cast<int>(page->actionsFor(page->list()->rows().at(row)).size()));
    }
    settle();
}

void CustomersPageHarness::deleteRow(const QString& name, bool confirm) {
    // With confirm false no answer is prepared here, so a caller that expects a question must
    // register its own handler first.
    if (confirm)
        whenDialogOpens([name](AppModalOverlay* overlay) {
            EXPECT_TRUE(visibleTexts(overlay).contains(QStringLiteral("¿Eliminar a \"") + name +
                                                       QStringLiteral("\"?")));
            QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
        });
    const int row = static_cast<int>(listed().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    // Delete is the second of two actions, index 1. The count is fixed here, so this fits only
    // rows that offer both.
    clickListAction(page->list(), row, 1, 2);
    settle();
}

void CustomersPageHarness::typeInto(QLineEdit* field, const QString& text) {
    // Selecting and deleting first makes the text replace what was there. Real key events are
    // used, so the field reacts as it does to a user.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void CustomersPageHarness::chooseSegment(QWidget* segmented, const QString& label) {
    // The cast is not checked: the widget passed in must be an AppSegmented.
    for (QAbstractButton* segment : static_cast<AppSegmented*>(segmented)->segments())
        if (segment->text() == label) {
            QTest::mouseClick(segment, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no segment " << label.toStdString();
}

::testing::AssertionResult CustomersPageHarness::toastSays(const QString& text) {
    // A toast may appear a little later than the action, so this polls. Only the newest one
    // counts, and its whole text must match.
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}
