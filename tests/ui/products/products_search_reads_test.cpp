/*
 * Checks when the products page reads its catalogue again after a pause in typing, once per
 * executor. The test compares the address of the product array the page holds: the same address
 * means the page kept its list, and the names on screen show whether a new read brought what was
 * written. It needs the pause to run out fully before comparing, or a reload could still be about
 * to start.
 */
#include "ui/products/products_page.h"

#include "data/catalogue/product_repository.h"
#include "db/sqlite_db.h"
#include "support/on_both_executors.h"
#include "support/ui_helpers.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// Typing in the products page's search filters the catalogue it holds; a
// pause reads it again only when the file says a product was written since.
namespace {

class ProductsSearchReads : public OnBothExecutors {
protected:
    // company_ is already built when this body runs, so the repository has a database to write the
    // two products to.
    ProductsSearchReads() {
        for (const QString& name : {QStringLiteral("Leche"), QStringLiteral("Queso")}) {
            Product product;
            product.code = name.toUpper();
            product.name = name;
            ProductRepository().create(product);
        }
    }
    // The body runs before the members are destroyed, so the window goes while company_ still
    // exists.
    ~ProductsSearchReads() override {
        delete host_;
        closeAllWindows();
    }

    ProductsPage* show() {
        auto* page = new ProductsPage;
        host_ = showHost(page, 1366, 768);
        EXPECT_TRUE(waitUntil([page] { return !page->loading(); }));
        return page;
    }

    // Types `text` a key at a time and waits past the pause in typing.
    static void typeAndPause(ProductsPage* page, const QString& text) {
        // With an empty text this clear is the only change, which makes it the step that returns
        // to the full list.
        page->searchField()->clear();
        QTest::keyClicks(page->searchField(), text);
        // The extra 100 ms lets the pause's timer fire. Waiting only for settled() would not prove
        // that the pause had passed.
        QTest::qWait(ProductsPage::kReloadPauseMs + 100);
        ASSERT_TRUE(waitUntil([page] { return page->settled(); }));
    }

    static QStringList shownNames(const ProductsPage* page) {
        QStringList names;
        for (const Product& product : page->visibleProducts())
            names << product.name;
        return names;
    }

    TempCompany company_;
    QWidget* host_ = nullptr;
};

INSTANTIATE_ON_BOTH_EXECUTORS(ProductsSearchReads);

}  // namespace

TEST_P(ProductsSearchReads, APauseInTypingReadsTheCatalogueAgainOnlyWhenAProductWasWritten) {
    ProductsPage* page = show();
    // Only compared, never read through, so it does no harm if the list it pointed into is
    // replaced.
    const Product* held = page->catalogue().products.constData();

    for (const QString& text : {QStringLiteral("le"), QStringLiteral("que"), QString()})
        typeAndPause(page, text);

    EXPECT_EQ(page->catalogue().products.constData(), held) << "the catalogue was not read again";
    EXPECT_EQ(shownNames(page), (QStringList{"Leche", "Queso"}));

    // Another register adds a product.
    SqliteDb(company_.dbPath())
        .rawInsert(QStringLiteral("INSERT INTO products (code, name, price) VALUES (?, ?, ?)"),
                   {QStringLiteral("QUESILLO"), QStringLiteral("Quesillo"), 25.0});
    typeAndPause(page, QStringLiteral("que"));

    EXPECT_EQ(shownNames(page), (QStringList{"Quesillo", "Queso"}));
    // The read above replaced the list, so its new address is taken before checking that "ques",
    // with nothing written since, leaves it alone.
    held = page->catalogue().products.constData();
    typeAndPause(page, QStringLiteral("ques"));
    EXPECT_EQ(page->catalogue().products.constData(), held);
}
