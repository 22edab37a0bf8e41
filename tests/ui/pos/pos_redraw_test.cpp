/*
 * Checks which parts of the selling page are rebuilt after a change, by noting the widgets on
 * screen and asking later whether those same widgets are still alive and visible. The test alters
 * the cart, catalogue, checkout, held orders and customer in turn through the session, lets the
 * event loop run, and compares. After a part has been rebuilt its widgets are noted afresh, since
 * the old pointers can no longer serve as a baseline.
 */
#include "pos_fixture.h"

#include "data/people/customer_repository.h"
#include "selling/selling_session.h"
#include "support/ui_helpers.h"
#include "ui/pos/cart_line_row.h"
#include "ui/pos/catalog_grid.h"
#include "ui/pos/pos_screen.h"
#include "ui/pos/product_card.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The widgets one part of the page is drawn with, to tell whether it was built again.
template <typename W>
QList<QPointer<W>> drawn(const QList<W*>& widgets) {
    // QPointer turns null when its widget is destroyed, so the list can be examined after a
    // rebuild without touching freed memory.
    QList<QPointer<W>> kept;
    for (W* widget : widgets)
        kept.append(widget);
    return kept;
}

template <typename W>
bool stillShown(const QList<QPointer<W>>& widgets) {
    // One destroyed or hidden widget is enough for false. An empty list is false too, so a part
    // that drew nothing can't pass as kept.
    return !widgets.isEmpty() &&
           std::all_of(widgets.cbegin(), widgets.cend(),
                       [](const QPointer<W>& widget) { return widget && widget->isVisible(); });
}

}  // namespace

// Each part of the selling page is drawn again only when what it shows
// changed: the cards, the cart's rows and the charge buttons apart.
TEST(PosRedraw, EachChangeRedrawsOnlyWhatShowsIt) {
    SellingFixture f;
    const Product rice = f.addProduct(QStringLiteral("ARROZ"), 25, 100, QStringLiteral("Arroz"));
    Product beans = f.addProduct(QStringLiteral("FRIJOL"), 30, 100, QStringLiteral("Frijol"));
    beans.price2 = 27;
    ProductRepository().update(beans);
    const Customer wholesale = f.addCustomer(QStringLiteral("Mayorista"), 2);
    f.signInAdmin();
    PosScreen* screen = shownScreen({1366, 768});
    SellingSession& session = screen->session();
    session.cart().put(CartLine(rice), false);
    // Gives the event loop a turn, so that pending redraws are done before the widgets are noted.
    // The later waits do the same before comparing.
    QTest::qWait(1);

    const auto cards = drawn(screen->grid()->findChildren<ProductCard*>());
    const auto rows = drawn(screen->lines());
    ASSERT_EQ(rows.size(), 1);

    session.cart().put(CartLine(beans), false);
    QTest::qWait(1);
    EXPECT_TRUE(stillShown(cards)) << "a line added leaves the cards as they are";
    EXPECT_EQ(screen->lines().size(), 2);

    // Noted again because the cart now has two rows, and both must survive the next changes.
    const auto twoRows = drawn(screen->lines());
    session.catalogue().setChosenUnit(*rice.id, std::nullopt);
    session.checkout().setFiscalInvoice(false);
    QTest::qWait(1);
    EXPECT_TRUE(stillShown(twoRows)) << "the catalogue and the checkout leave the rows";
    EXPECT_FALSE(stillShown(cards)) << "a catalogue change draws the cards again";

    const auto newCards = drawn(screen->grid()->findChildren<ProductCard*>());
    session.checkout().setFiscalInvoice(true);
    session.held().refreshCount();
    QTest::qWait(1);
    EXPECT_TRUE(stillShown(newCards)) << "the checkout and the held orders leave the cards";
    EXPECT_TRUE(stillShown(twoRows));

    // The customer is taken from the session's own list, matched by id, and brings price level 2.
    // Beans then cost 27 where they cost 30, so the cards have new prices to show.
    for (const Customer& loaded : session.cart().customers())
        if (loaded.id == wholesale.id)
            session.cart().setCustomer(loaded);
    QTest::qWait(1);
    EXPECT_FALSE(stillShown(newCards)) << "another price level prices the cards again";
    closeAllWindows();
}
