/*
 * Sets up a temporary company for the purchases page, works the page as a user would and reads
 * back what it shows and stores. Products and suppliers go straight into the database, and count
 * and purchaseValue read it directly, past the page. The helpers that add lines, choose credit or
 * register use the page pointer, so showPage has to run first.
 */
#include "purchases_page_fixture.h"

#include "auth/auth_service.h"
#include "data/catalogue/product_repository.h"
#include "data/models/app_user.h"
#include "data/models/product.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/purchases/purchase_payment_card.h"
#include "ui/purchases/purchases_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/dialogs/picker_product.h"
#include "ui/shared/inputs/app_segmented.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

// Runs before the members are destroyed, so the company still exists while the windows close. The
// login sits in a singleton and would otherwise carry over into the next test.
PurchasesPageHarness::~PurchasesPageHarness() {
    AuthService::instance().logout();
    closeAllWindows();
}

qint64 PurchasesPageHarness::addProduct(const QString& code, const QString& name, double price,
                                        double cost, bool serials) {
    const qint64 id = company.db().insert(QStringLiteral("products"),
                                          {{QStringLiteral("code"), code},
                                           {QStringLiteral("name"), name},
                                           {QStringLiteral("price"), price},
                                           {QStringLiteral("cost"), cost},
                                           {QStringLiteral("has_serials"), serials ? 1 : 0}});
    // Kept for addLine, which tells the entry which products need serial numbers.
    if (serials)
        serialIds.insert(id);
    return id;
}

qint64 PurchasesPageHarness::addSupplier(const QString& name) {
    return company.db().insert(QStringLiteral("suppliers"), {{QStringLiteral("name"), name}});
}

qint64 PurchasesPageHarness::signIn() {
    const qint64 id =
        addTestUser(QStringLiteral("Marta"), AppUser::kAdmin, QStringLiteral("731946"));
    // Both calls must use the same PIN, as it is all that identifies the user here.
    AuthService::instance().loginConPin(QStringLiteral("731946"));
    return id;
}

PurchasesPage* PurchasesPageHarness::showPage(int width, int height) {
    page = new PurchasesPage;
    host = showHost(page, width, height);
    settleLayouts();
    return page;
}

void PurchasesPageHarness::addLine(const QString& code, double qty, double cost) {
    const Product product = ProductRepository().byCodes({code}).value(code);
    // An unknown code yields a product without an id. The check ends addLine alone; the calling
    // test goes on without the line.
    ASSERT_TRUE(product.id.has_value()) << code.toStdString();
    PurchaseEntry& entry = page->entry();
    // The entry gets its catalogue data before the line that relies on it. As this bypasses the
    // page's own picker, the page has to be redrawn by hand.
    entry.setCatalogueIds({}, serialIds);
    entry.rememberCatalogue({PickerProduct::of(product)});
    entry.append({PickedRow{*product.id, product.code, product.name, qty, cost}});
    page->redraw();
    settleLayouts();
}

void PurchasesPageHarness::click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void PurchasesPageHarness::typeInto(QWidget* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    // With everything selected, the typed keys replace the old text. The cast is unchecked, so the
    // field must really be a QLineEdit.
    static_cast<QLineEdit*>(field)->selectAll();
    QTest::keyClicks(field, text);
}

void PurchasesPageHarness::chooseCredit(bool credit) {
    // Segment 0 is cash and 1 is credit.
    click(page->paymentCard()->creditSwitch()->segments().at(credit ? 1 : 0));
    settleLayouts();
}

QString PurchasesPageHarness::registerText() const {
    return page->paymentCard()->registerButton()->text();
}

bool PurchasesPageHarness::registerEnabled() const {
    return page->paymentCard()->registerButton()->isEnabled();
}

void PurchasesPageHarness::pressRegister() {
    click(page->paymentCard()->registerButton());
    // Saving can outlast the click. If a dialog was cancelled, nothing is being saved and the wait
    // ends at once.
    EXPECT_TRUE(waitUntil([this] { return !page->saving(); }));
    settleLayouts();
}

::testing::AssertionResult PurchasesPageHarness::toastSays(const QString& text) {
    // The toast may appear after the action has returned. A failure reports the toast found
    // instead.
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}

qint64 PurchasesPageHarness::count(const QString& table) {
    // SQL cannot bind a table name as a parameter, so it is joined into the text.
    return company.db()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)
        .value(0)
        .value(QStringLiteral("n"))
        .toLongLong();
}

QVariant PurchasesPageHarness::purchaseValue(const QString& column) {
    // The highest id belongs to the purchase stored last.
    return company.db()
        .rawQuery(QStringLiteral("SELECT * FROM purchases ORDER BY id DESC LIMIT 1"))
        .value(0)
        .value(column);
}
