/*
 * Works a layaways page over a temporary company as a user would. Products, customers and layaways
 * are written to the database first, `showPage` then builds the page and waits for it to load, and
 * the remaining helpers click through its dialogs. A helper that expects a dialog registers the
 * handler before the click that opens it. `page` and `host` are shared state, so `showPage` has to
 * come before `inNewLayaway`, `tapAction` or `settle`.
 */
#include "layaways_page_fixture.h"

#include "auth/auth_service.h"
#include "data/company/database_task.h"
#include "data/models/app_user.h"
#include "data/models/layaway_item.h"
#include "data/sales/layaway_repository.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/layaways/layaways_page.h"
#include "ui/layaways/new_layaway_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/app_data_list.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

LayawaysPageHarness::LayawaysPageHarness() = default;

LayawaysPageHarness::~LayawaysPageHarness() {
    // The window goes while the company and the clock still exist, as members are destroyed after
    // this body. `host` may be null here, which delete accepts. Dialog handlers that never ran are
    // dropped and the user is signed out, because the sign-in service is a single instance that
    // outlives the harness.
    delete host;
    closeAllWindows();
    forgetDialogWaits();
    AuthService::instance().logout();
}

void LayawaysPageHarness::addProduct(const QString& code, const QString& name, double price,
                                double stock) {
    company.addProduct(code, name, price, stock);
}

qint64 LayawaysPageHarness::addCustomer(const QString& name) {
    return company.db().insert(QStringLiteral("customers"), {{QStringLiteral("name"), name}});
}

void LayawaysPageHarness::signInAdmin() {
    addTestUser(QStringLiteral("Marta"), AppUser::kAdmin, QStringLiteral("731946"));
    AuthService::instance().loginConPin(QStringLiteral("731946"));
}

void LayawaysPageHarness::signInCashier(const QStringList& permissions) {
    addTestUser(QStringLiteral("Lucía"), AppUser::kCajero, QStringLiteral("482913"), permissions);
    AuthService::instance().loginConPin(QStringLiteral("482913"));
}

Layaway LayawaysPageHarness::addLayaway(const QString& code, double qty, double price,
                                        std::optional<qint64> customerId, double firstPayment) {
    LayawayItem item;
    // The product has to exist already, since its id and name are looked up by `code`. The price
    // is the caller's and need not match the product's.
    item.productId = company.productValue(code, QStringLiteral("id")).toLongLong();
    item.code = code;
    item.name = company.productValue(code, QStringLiteral("name")).toString();
    item.qty = qty;
    item.price = price;
    // This bypasses the page, so one that is already shown has to be loaded again to list the new
    // layaway.
    return LayawayRepository().create(customerId, {item}, {}, std::nullopt, {}, firstPayment);
}

LayawaysPage* LayawaysPageHarness::showPage(int width, int height) {
    page = new LayawaysPage;
    // `host` remembers only the latest window, so a test that shows the page again deletes the
    // earlier one first.
    host = showHost(page, width, height);
    waitUntil([this] { return !page->loading(); });
    settleLayouts();
    return page;
}

void LayawaysPageHarness::inNewLayaway(
    const std::function<void(NewLayawayDialog*, AppModalOverlay*)>& act) {
    // The handler holds references to locals, so it has to run before the click returns; `seen`
    // fails the test if no dialog came up.
    bool seen = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        seen = true;
        auto* dialog = overlay->findChild<NewLayawayDialog*>();
        ASSERT_NE(dialog, nullptr);
        waitUntil([&] { return !dialog->jobs().busy(); });
        act(dialog, overlay);
    });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    EXPECT_TRUE(seen);
    settle();
}

void LayawaysPageHarness::pick(NewLayawayDialog* dialog, const QString& code, const QString& qty,
                               const QString& price) {
    whenDialogOpens(
        [&](AppModalOverlay* overlay) {
            auto* picker = static_cast<ProductPickerDialog*>(overlay);
            picker->search()->setFocus();
            QTest::keyClicks(picker->search(), code);
            // When nothing matches, the failure is recorded and the picker closed, so the test
            // goes on to its own checks without a dialog left open.
            if (!waitUntil([&] { return !picker->matchRows().isEmpty(); })) {
                ADD_FAILURE() << "no match for " << code.toStdString();
                picker->closeButton()->click();
                return;
            }
            QTest::mouseClick(picker->matchRows().first(), Qt::LeftButton);
            // Selecting first makes the typed quantity replace the one already in the field.
            picker->quantity()->selectAll();
            QTest::keyClicks(picker->quantity(), qty);
            // An empty `price` leaves the picker's own price untouched.
            if (!price.isEmpty()) {
                picker->unitPrice()->selectAll();
                QTest::keyClicks(picker->unitPrice(), price);
            }
            QTest::mouseClick(picker->actionButton(), Qt::LeftButton);
        },
        dialog->window());
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
}

void LayawaysPageHarness::tapAction(int row, int index, int count,
                                    const std::function<void(AppModalOverlay*)>& answer) {
    if (answer)
        whenDialogOpens(answer);
    clickListAction(page->list(), row, index, count);
    settle();
}

void LayawaysPageHarness::answerPrompt(AppModalOverlay* overlay, const QString& text) {
    auto* field = overlay->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->selectAll();
    // Typing an empty text would send no keys and leave the old value selected, so Backspace
    // deletes the selection instead.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
}

void LayawaysPageHarness::settle() {
    waitUntil([this] { return page->settled(); });
    settleLayouts();
}

::testing::AssertionResult LayawaysPageHarness::toastSays(const QString& text) {
    // The toast may come after the action has returned, so it is waited for; on a timeout the
    // failure quotes the one showing.
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}

qint64 LayawaysPageHarness::count(const QString& sql) {
    // The query has to return a row and name its column `n`: the first row is taken unchecked.
    return company.db().rawQuery(sql, {}).first().value(QStringLiteral("n")).toLongLong();
}

double LayawaysPageHarness::number(const QString& sql) {
    return company.db().rawQuery(sql, {}).first().value(QStringLiteral("n")).toDouble();
}
