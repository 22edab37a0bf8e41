/*
 * Supplies the common ground of the stock history tests: it seeds products and moves straight into
 * the database, works the page and its dialogs with mouse and key events, and reads the stored
 * result back with SQL. SetUp() signs an administrator in; a test then seeds, calls showPage(),
 * picks a product with choose() and only then adjusts or filters. Dialog helpers register what to
 * do with the dialog before clicking the button that opens it. Actions that make the page read
 * again end in waitSettled(), so the caller sees finished state.
 */
#include "stock_history_fixture.h"

#include "auth/auth_service.h"
#include "data/models/app_user.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/stock_history/product_search_dialog.h"
#include "ui/stock_history/stock_adjust_dialog.h"
#include "ui/stock_history/stock_history_page.h"
#include "ui/stock_history/stock_product_card.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QString kAdminPin = QStringLiteral("482913");
}  // namespace

// The characters travel as the text of each event, with no real key code. Events go straight to
// the field, so it needs no focus, and each one is handled before the next is sent. An empty text
// sends nothing and therefore does not clear the field.
void typeText(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// The session is reset before the administrator is created and signed in, so a login left over
// from another test has no effect. A failed ASSERT here makes GoogleTest skip the test body.
template <typename Base>
void StockHistoryFixtureOn<Base>::SetUp() {
    applyKitTheme(false);
    AuthService::instance().resetForTesting();
    addTestUser(QStringLiteral("Marta"), AppUser::kAdmin, kAdminPin);
    ASSERT_TRUE(AuthService::instance().loginConPin(kAdminPin));
}

// Pending dialog handlers are dropped first. A test that expects no dialog leaves its handler
// unused, and it must not fire on a later one. Windows close before the session is reset.
template <typename Base>
void StockHistoryFixtureOn<Base>::TearDown() {
    forgetDialogWaits();
    closeAllWindows();
    AuthService::instance().resetForTesting();
}

// Returns the new row's id. Only the products row is written, so a starting stock has no move
// behind it. The fixed unit is what the tests expect after the stock figure, as in "34 Unidad".
template <typename Base>
qint64 StockHistoryFixtureOn<Base>::addProduct(const StockSeed& s) {
    return company_.db().insert(QStringLiteral("products"),
                                {{QStringLiteral("code"), s.code},
                                 {QStringLiteral("name"), s.name},
                                 {QStringLiteral("stock"), s.stock},
                                 {QStringLiteral("unit"), QStringLiteral("Unidad")},
                                 {QStringLiteral("type"), s.type},
                                 {QStringLiteral("category"), s.category},
                                 {QStringLiteral("brand"), s.brand},
                                 {QStringLiteral("location"), s.location},
                                 {QStringLiteral("cost"), s.cost},
                                 {QStringLiteral("min_stock"), s.minStock},
                                 {QStringLiteral("price"), 10.0}});
}

// One recursive statement produces i = 0 to count - 1 and dates each move i minutes before the
// newest: three moves from 15:30 fall at 15:30, 15:29 and 15:28. The count must be at least 1,
// because the first row is inserted even for 0. The balance is a constant 10 and the product's
// stock is left alone, so tests must not expect the two to add up.
template <typename Base>
void StockHistoryFixtureOn<Base>::addMoves(qint64 productId, int count, const QString& kind,
                                           double qty, const QDateTime& newest) {
    company_.db().execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
            "INSERT INTO stock_moves (product_id, date, kind, reference, qty, balance) "
            "SELECT ?, strftime('%Y-%m-%dT%H:%M:%f', ?, '-' || i || ' minutes'), ?, "
            "'R-' || i, ?, 10 FROM n"),
        {count, productId, newest.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), kind, qty});
}

// Replaces the administrator's session that SetUp() opened. Tests call it before showing the page,
// so the page is built for the cashier.
template <typename Base>
void StockHistoryFixtureOn<Base>::signInCashier(const QStringList& permissions) {
    const QString pin = QStringLiteral("735194");
    addTestUser(QStringLiteral("Luis"), AppUser::kCajero, pin, permissions);
    AuthService::instance().logout();
    ASSERT_TRUE(AuthService::instance().loginConPin(pin));
}

// Builds a new page on each call and points page_ at it, so the other helpers act on the latest
// one. It returns after the first load has finished.
template <typename Base>
StockHistoryPage* StockHistoryFixtureOn<Base>::showPage(int width, int height) {
    page_ = new StockHistoryPage;
    showHost(page_, width, height);
    waitSettled();
    settleLayouts();
    return page_;
}

// Waits for both conditions, since a page can have finished loading and still not be settled.
// Running out of time is recorded as a failure and the test goes on.
template <typename Base>
void StockHistoryFixtureOn<Base>::waitSettled() {
    EXPECT_TRUE(waitUntil([this] { return !page_->loading() && page_->settled(); }));
}

template <typename Base>
void StockHistoryFixtureOn<Base>::choose(const QString& search) {
    // An ASSERT inside the handler leaves only the handler, so this flag is how the outer function
    // learns that a row was really tapped. The first match is taken, so the search text has to put
    // the wanted product on top; tests pass its code.
    bool tapped = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<ProductSearchDialog*>(overlay);
        ASSERT_TRUE(dialog);
        typeText(dialog->search(), search);
        const QList<AppTappable*> rows = dialog->matchRows();
        ASSERT_FALSE(rows.isEmpty()) << search.toStdString();
        QTest::mouseClick(rows.first(), Qt::LeftButton);
        tapped = true;
    });
    QTest::mouseClick(page_->pickButton(), Qt::LeftButton);
    ASSERT_TRUE(tapped);
    waitSettled();
}

// Matches the label exactly and waits for the reading that the tap sets off. An unknown label is
// reported as a failure, so a renamed segment cannot pass unnoticed.
template <typename Base>
void StockHistoryFixtureOn<Base>::tapSegment(AppSegmented* selector, const QString& label) {
    for (QAbstractButton* segment : selector->segments()) {
        if (segment->text() == label) {
            QTest::mouseClick(segment, Qt::LeftButton);
            waitSettled();
            return;
        }
    }
    ADD_FAILURE() << "no segment " << label.toStdString();
}

template <typename Base>
QStringList StockHistoryFixtureOn<Base>::adjustTo(const QString& counted,
                                                  const QString& reason) {
    QStringList refusals;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<StockAdjustDialog*>(overlay);
        ASSERT_TRUE(dialog);
        // Selecting everything makes the typed text replace the stock that the dialog fills in.
        // With an empty count nothing is typed, so the field has to be cleared separately or the
        // old number would remain.
        dialog->countedField()->selectAll();
        typeText(dialog->countedField(), counted);
        if (counted.isEmpty())
            dialog->countedField()->clear();
        typeText(dialog->reasonField(), reason);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
        // A hidden dialog means that it accepted the entry, and the returned list stays empty. The
        // page may still turn the adjustment down with a toast, so an empty list alone does not
        // prove that anything was written.
        if (!dialog->isVisible())
            return;
        for (const AppInput* input : {dialog->countedInput(), dialog->reasonInput()})
            if (!input->errorText().isEmpty())
                refusals << input->errorText();
        EXPECT_EQ(dialog->countedField()->text(), counted) << "what was typed stays";
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page_->productCard()->adjustButton(), Qt::LeftButton);
    waitSettled();
    return refusals;
}

// Reads the product's own column from the database, independently of what the page shows. The id
// must exist, because the first row is taken without a check.
template <typename Base>
double StockHistoryFixtureOn<Base>::storedStock(qint64 productId) {
    return company_.db()
        .rawQuery(QStringLiteral("SELECT stock AS v FROM products WHERE id = ?"), {productId})
        .at(0)
        .value(QStringLiteral("v"))
        .toDouble();
}

// Counts only manual adjustments, so seeded sales and purchases do not disturb a check that
// nothing was written.
template <typename Base>
int StockHistoryFixtureOn<Base>::manualMoves(qint64 productId) {
    return company_.db()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS v FROM stock_moves "
                                 "WHERE product_id = ? AND kind = 'manual'"),
                  {productId})
        .at(0)
        .value(QStringLiteral("v"))
        .toInt();
}

// The member bodies live in this source file and not in the header, so a test file can link only
// against the bases instantiated here. Another base needs its own line.
template class StockHistoryFixtureOn<::testing::Test>;
template class StockHistoryFixtureOn<OnBothExecutors>;
