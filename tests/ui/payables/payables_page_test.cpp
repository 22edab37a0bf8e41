/*
 * Checks what the payables page displays: the figures on its cards, the cells of its list, the
 * filter, the search, and its empty and failed states. Each test prepares the tables, calls
 * showPage and reads the result through listed, cell and figures. A figure reads as title, caption
 * and value, as in "Por pagar, 2 compras: L 925.00". The figures cover all purchases on credit,
 * while the list and its total follow the filter and the search.
 */
#include "payables_page_fixture.h"

#include "core/module_notifiers.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/payables/payables_page.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QTest>

TEST_F(PayablesPageTest, WithNothingOnCreditSaysSoWhateverTheFilter) {
    showPage();
    EXPECT_TRUE(page->nothingOwed()->isVisible());
    EXPECT_FALSE(page->list()->isVisible());
    EXPECT_EQ(figures(), (QStringList{QStringLiteral("Por pagar, 0 compras: L 0.00"),
                                      QStringLiteral("Vencido, Estás al día: L 0.00"),
                                      QStringLiteral("Recargos, Lo que te costó atrasarte: L 0.00"),
                                      QStringLiteral("Proveedores, Plazo general: 30 días: 0")}));
    // Neither the filter nor the search may replace this state with "Nada coincide", which is kept
    // for when purchases exist but none match.
    QTest::mouseClick(page->filterSwitch()->segments().at(1), Qt::LeftButton);
    typeText(page->searchField(), QStringLiteral("algo"));
    EXPECT_TRUE(page->nothingOwed()->isVisible());
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No le debés a nadie")));
}

TEST_F(PayablesPageTest, CountsLatePurchasesAndEachSupplierOnce) {
    const struct {
        int late;
        const char* caption;
    } cases[] = {{1, "1 compra atrasada"}, {3, "3 compras atrasadas"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The company outlives each round, so the purchases of the previous case have to go or
        // they would be counted again.
        company.db().execute(QStringLiteral("DELETE FROM purchases"));
        for (int i = 0; i < c.late; ++i)
            addPurchase({.total = 100, .daysAgo = 40, .supplier = QStringLiteral("Sol")});
        // Two recent purchases without a supplier: they add nothing to the late figure, and
        // together they count as one supplier.
        addPurchase({.total = 50, .daysAgo = 2});
        addPurchase({.total = 50, .daysAgo = 3});
        showPage();
        const QStringList shown = figures();
        // Each late purchase owes 100, so three give "L 300.00". The amounts stay below 1000, so
        // the text built here needs no thousands separator.
        EXPECT_EQ(shown.at(1), QStringLiteral("Vencido, ") + QString::fromUtf8(c.caption) +
                                   QStringLiteral(": L ") + QString::number(c.late * 100) +
                                   QStringLiteral(".00"));
        // "Sol" and "Sin proveedor", each once.
        EXPECT_EQ(shown.at(3), QStringLiteral("Proveedores, Plazo general: 30 días: 2"));
        // The oldest purchase is listed first, so the last row is the one 2 days old, which has no
        // supplier.
        EXPECT_EQ(cell(listed().last(), QStringLiteral("Proveedor")).text,
                  QStringLiteral("Sin proveedor"));
        // The window goes before the next round shows another, and the null keeps the destructor
        // from deleting it twice.
        delete host;
        host = nullptr;
    }
}

TEST_F(PayablesPageTest, ListsWhatEachOwesAndWhenItFallsDue) {
    const qint64 late = addPurchase({.reference = QStringLiteral("C-10"),
                                     .total = 1000,
                                     .paid = 400,
                                     .daysAgo = 42,
                                     .supplier = QStringLiteral("Distribuidora Sol")});
    addCharge(late, 25);
    // Bought on 20 November at 22:00, so due on 20 December at 22:00, which the page words as 1
    // day left.
    addPurchase({.reference = QStringLiteral("C-11"), .total = 300, .daysAgo = 28.5});
    showPage();

    EXPECT_EQ(listed(), (QStringList{QStringLiteral("C-10"), QStringLiteral("C-11")}));
    EXPECT_EQ(cell(QStringLiteral("C-10"), QStringLiteral("Compra")).subtitle,
              QStringLiteral("07/11/2026"));
    // 42 days back is 7 November; 30 days more give 7 December, 12 days before the stopped clock.
    const AppCell due = cell(QStringLiteral("C-10"), QStringLiteral("Vence"));
    EXPECT_EQ(due.text, QStringLiteral("07/12/2026"));
    EXPECT_EQ(due.subtitle, QStringLiteral("12 días de atraso"));
    EXPECT_EQ(due.ink.role, AppColorRole::danger);
    // Due in 36 hours.
    EXPECT_EQ(cell(QStringLiteral("C-11"), QStringLiteral("Vence")).subtitle,
              QStringLiteral("faltan 1 día"));
    const AppCell total = cell(QStringLiteral("C-10"), QStringLiteral("Total"));
    EXPECT_EQ(total.subtitle, QStringLiteral("+L 25.00"));
    EXPECT_EQ(total.subtitleInk.role, AppColorRole::warning);
    EXPECT_EQ(cell(QStringLiteral("C-10"), QStringLiteral("Pagado")).text,
              QStringLiteral("L 400.00"));
    // The charge raises the debt: 1000 + 25 - 400 = 625.
    EXPECT_EQ(cell(QStringLiteral("C-10"), QStringLiteral("Saldo")).text,
              QStringLiteral("L 625.00"));
    // 625 and 300 make the 925 owed, of which only C-10 is late. The missing supplier of C-11
    // counts as one, which makes two.
    EXPECT_EQ(figures(),
              (QStringList{QStringLiteral("Por pagar, 2 compras: L 925.00"),
                           QStringLiteral("Vencido, 1 compra atrasada: L 625.00"),
                           QStringLiteral("Recargos, Lo que te costó atrasarte: L 25.00"),
                           QStringLiteral("Proveedores, Plazo general: 30 días: 2")}));
    EXPECT_EQ(page->shownTotal()->text(), QStringLiteral("L 925.00"));
}

TEST_F(PayablesPageTest, FiltersAndSearchesWhileTheFiguresCountEverything) {
    addPurchase({.reference = QStringLiteral("C-240"),
                 .total = 500,
                 .daysAgo = 40,
                 .supplier = QStringLiteral("Distribuidora Sol")});
    addPurchase({.reference = QStringLiteral("C-25"), .total = 200, .daysAgo = 2});
    // Past due but paid down to within the tolerance: it is "Al día".
    addPurchase(
        {.reference = QStringLiteral("C-26"), .total = 200, .paid = 199.995, .daysAgo = 40});
    showPage();

    // The segments are taken by position: 0 lists everything, 1 the late purchases and 2 those
    // that are "Al día".
    QTest::mouseClick(page->filterSwitch()->segments().at(1), Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("C-240")});
    QTest::mouseClick(page->filterSwitch()->segments().at(2), Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("C-26"), QStringLiteral("C-25")}));
    EXPECT_EQ(page->shownCount()->text(), QStringLiteral("2 en pantalla"));
    // Back to everything, so that the searches below run over the three purchases and not over a
    // filtered list.
    QTest::mouseClick(page->filterSwitch()->segments().at(0), Qt::LeftButton);

    const struct {
        const char* typed;
        QStringList found;
    } searches[] = {
        {"c-24", {QStringLiteral("C-240")}},
        {"  SOL ", {QStringLiteral("C-240")}},
        {"sin prov", {QStringLiteral("C-26"), QStringLiteral("C-25")}},
    };
    // Case and outer spaces are ignored, and "sin prov" matches the words shown for a missing
    // supplier. Each round replaces the text of the one before.
    for (const auto& search : searches) {
        SCOPED_TRACE(search.typed);
        typeText(page->searchField(), QString::fromUtf8(search.typed));
        EXPECT_EQ(listed(), search.found);
    }
    typeText(page->searchField(), QStringLiteral("nadie"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(page->nothingOwed()->isVisible());
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("Nada coincide")));
    EXPECT_FALSE(page->totalBar()->isVisible());
    // The three balances add up to 500 + 200 + 0.005, which could print as 700.00 or 700.01, so
    // the last digit is left out.
    EXPECT_TRUE(figures().first().startsWith(QStringLiteral("Por pagar, 3 compras: L 700.0")));

    // Shown again, the search is emptied and the filter kept.
    QTest::mouseClick(page->filterSwitch()->segments().at(1), Qt::LeftButton);
    // Moves the active module away and back. The list is checked only after settled(), and the
    // late filter still in force leaves C-240 alone.
    kActiveModule().set(QStringLiteral("Caja"));
    kActiveModule().set(PayablesPage::kModuleLabel);
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    EXPECT_TRUE(settled());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("C-240")});
}

TEST_F(PayablesPageTest, AFailedReadSaysWhy) {
    // The page reads purchase_charges, so without that table its first read fails. showPage still
    // passes, as settled() accepts a failed page.
    company.db().execute(QStringLiteral("ALTER TABLE purchase_charges RENAME TO charges_away"));
    showPage();
    EXPECT_TRUE(waitUntil([this] { return page->failed(); }));
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
}
