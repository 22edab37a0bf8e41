/*
 * Puts the brands page in a window over a temporary company and gives tests short ways to seed,
 * wait, click and read. Seeding writes to the database and does not tell a page already shown, so
 * `reload` must follow before its list is read. `answerName` is called before the click that opens
 * the dialog, and `toastSays` after it.
 */
#include "brands_page_fixture.h"

#include "data/catalogue/brand_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/brands/brands_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/lists/app_data_list.h"

#include <QLineEdit>
#include <QTest>

// This body runs before the members are destroyed, so the windows are closed while the company
// still exists.
BrandsPageHarness::~BrandsPageHarness() {
    closeAllWindows();
}

void BrandsPageHarness::addBrand(const QString& name) {
    BrandRepository().create(name);
}

// Writes the row directly, so the brand text is stored exactly as given: blank, in another letter
// case or missing from the brand list. The code doubles as the name.
void BrandsPageHarness::addProduct(const QString& code, const QString& brand) {
    company.db().insert(QStringLiteral("products"), {{QStringLiteral("code"), code},
                                                     {QStringLiteral("name"), code},
                                                     {QStringLiteral("price"), 10},
                                                     {QStringLiteral("brand"), brand}});
}

QString BrandsPageHarness::brandOf(const QString& code) {
    return company.productValue(code, QStringLiteral("brand")).toString();
}

qint64 BrandsPageHarness::productsWithBrand(const QString& brand) {
    return company.db()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM products WHERE brand = ?"), {brand})
        .value(0)
        .value(QStringLiteral("n"))
        .toLongLong();
}

BrandsPage* BrandsPageHarness::showPage(int width, int height) {
    page = new BrandsPage;
    host = showHost(page, width, height);
    settle();
    return page;
}

void BrandsPageHarness::settle() const {
    EXPECT_TRUE(waitUntil([this] { return page->settled() && !page->loading(); }));
    settleLayouts();
}

void BrandsPageHarness::reload() {
    page->load();
    settle();
}

QStringList BrandsPageHarness::listed() const {
    QStringList names;
    for (const Brand& brand : page->list()->rows())
        names << brand.name;
    return names;
}

// The reference points into the list's own rows, so don't keep it across a reload.
const Brand& BrandsPageHarness::brandNamed(const QString& name) const {
    const QList<Brand>& rows = page->list()->rows();
    const auto found = std::find_if(rows.cbegin(), rows.cend(),
                                    [&](const Brand& brand) { return brand.name == name; });
    EXPECT_NE(found, rows.cend()) << name.toStdString();
    return *found;
}

void BrandsPageHarness::clickAction(const QString& name, int action) {
    const int row = static_cast<int>(listed().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    clickListAction(page->list(), row, action, 2);
}

QStringList BrandsPageHarness::figures() const {
    return statCardFigures(page->tiles());
}

void BrandsPageHarness::answerName(const QString& name) {
    // `name` is captured by value because the handler runs after this method has returned.
    whenDialogOpens([name](AppModalOverlay* overlay) {
        auto* field = overlay->findChild<QLineEdit*>(QStringLiteral("listName"));
        ASSERT_NE(field, nullptr);
        field->setText(name);
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
}

::testing::AssertionResult BrandsPageHarness::toastSays(const QString& text) {
    if (waitUntil([&] { return newestToast() == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the newest toast says \"" << newestToast().toStdString() << "\"";
}
