/*
 * Sets up and drives the categories page for its suites. Rows are written straight into the
 * temporary company's database, the page is shown in a host window, and its cards, figures and
 * dialogs are then read or clicked as a user would. The page reads asynchronously, so settle() has
 * to come between a change and a look at the cards. The helpers that touch the page need
 * showPage() first, and a row added after it is not seen until the page loads again.
 */
#include "categories_page_fixture.h"

#include "data/settings/business_kind.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/categories/categories_page.h"
#include "ui/categories/category_card.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_card_grid.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

CategoriesPageHarness::CategoriesPageHarness() {
    company.db().remove(QStringLiteral("categories"));
    // The kind lives on in memory after the company that set it.
    setKind(QStringLiteral("general"));
}

// Runs before the members are destroyed, so the windows close while the company they read from
// still exists.
CategoriesPageHarness::~CategoriesPageHarness() {
    closeAllWindows();
}

qint64 CategoriesPageHarness::addCategory(const QString& name, const QString& icon) {
    return company.db().insert(QStringLiteral("categories"),
                               {{QStringLiteral("name"), name}, {QStringLiteral("icon"), icon}});
}

void CategoriesPageHarness::addProducts(const QString& category, int count) {
    for (int made = 0; made < count; ++made) {
        // The number goes on across calls, so codes stay distinct: two products and then one more
        // give P1, P2 and P3.
        ++products_;
        company.db().insert(QStringLiteral("products"),
                            {{QStringLiteral("code"), QStringLiteral("P%1").arg(products_)},
                             {QStringLiteral("name"), QStringLiteral("Producto %1").arg(products_)},
                             {QStringLiteral("price"), 10},
                             {QStringLiteral("category"), category}});
    }
}

void CategoriesPageHarness::setKind(const QString& key) {
    BusinessKind::save(BusinessKind::byKey(key));
}

QStringList CategoriesPageHarness::productCategories() {
    QStringList categories;
    for (const auto& row :
         company.db().rawQuery(QStringLiteral("SELECT category FROM products ORDER BY id")))
        categories << row.value(QStringLiteral("category")).toString();
    return categories;
}

// Replaces both pointers without deleting what they held, so a test that shows the page twice
// closes the first one before.
CategoriesPage* CategoriesPageHarness::showPage(int width, int height) {
    page = new CategoriesPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

void CategoriesPageHarness::settle() const {
    // Both conditions are needed before the cards can be trusted to match the read; the layout is
    // settled afterwards because new cards change it.
    EXPECT_TRUE(waitUntil([this] { return page->settled() && !page->loading(); }));
    settleLayouts();
}

QStringList CategoriesPageHarness::shownNames() const {
    QStringList names;
    // Takes the order from the page's filtered list, but counts a name only when the grid really
    // holds its card.
    for (const Category& category : page->visibleCategories())
        if (card(category.name))
            names << category.name;
    return names;
}

CategoryCard* CategoriesPageHarness::card(const QString& name) const {
    // The match is exact, letter case included, and the result is null when no card has the name.
    for (CategoryCard* card : page->grid()->findChildren<CategoryCard*>())
        if (card->category().name == name)
            return card;
    return nullptr;
}

void CategoriesPageHarness::clickAction(const QString& name, const QString& tooltip) {
    CategoryCard* shown = card(name);
    ASSERT_NE(shown, nullptr) << name.toStdString();
    QAbstractButton* action = rowActionWithTip(shown, tooltip);
    ASSERT_NE(action, nullptr) << tooltip.toStdString();
    QTest::mouseClick(action, Qt::LeftButton);
}

QStringList CategoriesPageHarness::figures() const {
    return statCardFigures(page->tiles());
}

void CategoriesPageHarness::whenNameDialogOpensType(const QString& name) {
    // Has to be armed before the click that opens the dialog. The name is captured by value
    // because the callback outlives this call.
    whenDialogOpens([name](AppModalOverlay* overlay) {
        auto* field = overlay->findChild<QLineEdit*>(QStringLiteral("listName"));
        ASSERT_NE(field, nullptr);
        // A rename opens with the current name filled in, so the field is emptied first.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // keyClicks refuses what is not ASCII.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, name);
        QApplication::sendEvent(field, &typed);
        QTest::keyClick(field, Qt::Key_Return);
    });
}
