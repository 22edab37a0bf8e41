/*
 * Checks what the restock page tells a shopkeeper: what to buy, how urgently and at what cost, and
 * how much money sits in stock that stopped selling. Tests seed products and sales first and then
 * show the page, because it reads when it opens, when its module is shown again or when a retry is
 * asked for. The expected numbers follow from the seeded stock, cost and sales of each product.
 * Names, labels and totals are compared as displayed, so a change of wording breaks them as much
 * as a change of arithmetic.
 */
#include "restock_page_fixture.h"

#include "core/module_notifiers.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/restock/restock_page.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/theme/app_theme.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

// Pace is the quantity sold averaged over 30 days, so 30 sold reads as 1.0 a day. What to buy fits
// 21 days of sales less the stock, rounded up and at least 1: rice 21 − 10 = 11, sugar 3.5 gives
// 4, eggs 210 − 19 = 191.
TEST_F(RestockPageTest, SaysHowSoonEachProductRunsOutMostUrgentFirst) {
    const qint64 rice = addProduct({.name = QStringLiteral("Arroz"), .stock = 10, .cost = 20});
    sell(rice, 30, 5);
    // Lasts 11 days, one more than rice, and is left off the list: the pair pins the limit between
    // 10 and 11 days.
    sell(addProduct({.name = QStringLiteral("Frijoles"), .stock = 11}), 30, 5);
    sell(addProduct({.name = QStringLiteral("Azúcar"), .stock = 0, .cost = 10}), 5, 2);
    // Has no sales, so no days can be told; being at its minimum is what lists it, and it comes
    // last.
    addProduct({.name = QStringLiteral("Sal"), .stock = 5, .cost = 5, .minStock = 5});
    // Out of stock, but neither sold nor given a minimum, so nothing says it is needed and it
    // stays off the list.
    addProduct({.name = QStringLiteral("Harina"), .stock = 0});
    sell(addProduct({.name = QStringLiteral("Aceite"), .stock = 5, .cost = 100, .minStock = 10}), 3,
         12);
    sell(addProduct({.name = QStringLiteral("Leche"), .stock = 1, .cost = 1}), 60, 1);
    // 19 left at 10 a day is 1.9 days, shown as 1: the days are rounded down, so the page never
    // promises more than there is.
    sell(addProduct({.name = QStringLiteral("Huevos"), .stock = 19, .cost = 2}), 300, 3);
    // A service keeps no stock to replenish, so it stays out even with sales and a stock below its
    // minimum.
    sell(addProduct({.name = QStringLiteral("Recarga"),
                     .stock = 0,
                     .minStock = 5,
                     .type = QStringLiteral("service")}),
         10, 1);
    showPage();

    EXPECT_EQ(buyNames(), (QStringList{QStringLiteral("Azúcar"), QStringLiteral("Leche"),
                                       QStringLiteral("Huevos"), QStringLiteral("Arroz"),
                                       QStringLiteral("Aceite"), QStringLiteral("Sal")}));
    const struct {
        const char* name;
        const char* urgency;
        AppColorRole role;
        const char* toBuy;
    } cases[] = {
        {"Azúcar", "Ya se acabó", AppColorRole::danger, "4"},
        {"Leche", "Se acaba hoy", AppColorRole::danger, "41"},
        {"Huevos", "Aguanta 1 día", AppColorRole::danger, "191"},
        {"Arroz", "Aguanta 10 días", AppColorRole::warning, "11"},
        {"Aceite", "Aguanta 50 días", AppColorRole::accent, "1"},
        {"Sal", "Bajo el mínimo", AppColorRole::accent, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table holds plain UTF-8 literals; converting them this way keeps the accents intact.
        const QString name = QString::fromUtf8(c.name);
        const AppCell urgency = buyCell(name, QStringLiteral("Urgencia"));
        EXPECT_EQ(urgency.text, QString::fromUtf8(c.urgency));
        EXPECT_EQ(urgency.ink.role, c.role);
        EXPECT_TRUE(urgency.pill);
        const AppCell toBuy = buyCell(name, QStringLiteral("Comprar"));
        EXPECT_EQ(toBuy.text, QString::fromUtf8(c.toBuy));
        EXPECT_EQ(toBuy.ink.role, AppColorRole::accent);
        EXPECT_TRUE(toBuy.bold);
    }
    // Every pill is drawn whole, never shortened to fit a narrow column.
    const QTableView* table = page->buyList()->table();
    for (int row = 0; row < page->buyList()->rows().size(); ++row) {
        // Read by position, unlike the cells above, so column 4 has to remain the urgency.
        const AppCell urgency = page->buyList()->cellAt(row, 4);
        EXPECT_GE(table->columnWidth(4), urgency.width(table->font())) << row;
    }
    const AppCell product = buyCell(QStringLiteral("Arroz"), QStringLiteral("Producto"));
    EXPECT_TRUE(product.bold);
    EXPECT_EQ(product.subtitle, QStringLiteral("Arroz · Abarrotes"));
    EXPECT_EQ(buyCell(QStringLiteral("Arroz"), QStringLiteral("Se vende")).text,
              QStringLiteral("1.0 al día"));
    EXPECT_EQ(buyCell(QStringLiteral("Huevos"), QStringLiteral("Queda")).text,
              QStringLiteral("19"));
    EXPECT_EQ(buyCell(QStringLiteral("Sal"), QStringLiteral("Se vende")).text,
              QStringLiteral("Casi nada"));
    EXPECT_EQ(figures().first(), QStringLiteral("Por reponer, Productos que se van a acabar: 6"));
    // 11 × 20 + 4 × 10 + 1 × 5 + 1 × 100 + 41 × 1 + 191 × 2.
    EXPECT_EQ(figures().at(1),
              QStringLiteral("Costo de la compra, Lo que cuesta surtir la lista: L 788.00"));
}

// The pace is shown with one decimal. One sale in 30 days is 0.03, which would print as 0.0 and so
// takes the words instead; two make 0.07, shown as 0.1.
TEST_F(RestockPageTest, APaceThatShowsAsNothingReadsAsAlmostNothing) {
    sell(addProduct({.name = QStringLiteral("Vinagre"), .stock = 0}), 1, 4);
    sell(addProduct({.name = QStringLiteral("Canela"), .stock = 0}), 2, 4);
    showPage();
    EXPECT_EQ(buyCell(QStringLiteral("Vinagre"), QStringLiteral("Se vende")).text,
              QStringLiteral("Casi nada"));
    EXPECT_EQ(buyCell(QStringLiteral("Canela"), QStringLiteral("Se vende")).text,
              QStringLiteral("0.1 al día"));
}

TEST_F(RestockPageTest, ShowsTheMoneyAsleepInStockThatStoppedSelling) {
    addProduct({.name = QStringLiteral("Vela"), .stock = 4, .cost = 10, .category = QString()});
    sell(addProduct({.name = QStringLiteral("Pila"), .stock = 2, .cost = 50}), 1, 70);
    // The voided sale does not count as one, so a product whose single sale was voided reads as
    // never sold.
    sell(addProduct({.name = QStringLiteral("Fósforos"), .stock = 3, .cost = 1}), 1, 10, true);
    // Sold 20 days ago, recently enough not to be idle, while the 70 days of the product above are
    // too many.
    sell(addProduct({.name = QStringLiteral("Cloro"), .stock = 5, .cost = 30}), 1, 20);
    // A combo is left out although it has stock and no sales; counting it would add 400.00 to the
    // total.
    addProduct({.name = QStringLiteral("Canasta"),
                .stock = 5,
                .cost = 80,
                .type = QStringLiteral("combo")});
    showPage();
    clickView(1);

    EXPECT_EQ(page->view(), RestockPage::View::idle);
    // Ordered by the money held, largest first: 2 × 50 = 100, 4 × 10 = 40 and 3 × 1 = 3, which add
    // up to the 143.00 of the tile.
    EXPECT_EQ(idleNames(), (QStringList{QStringLiteral("Pila"), QStringLiteral("Vela"),
                                        QStringLiteral("Fósforos")}));
    EXPECT_EQ(idleCell(QStringLiteral("Pila"), QStringLiteral("Sin vender")).text,
              QStringLiteral("Hace 70 días"));
    EXPECT_EQ(idleCell(QStringLiteral("Vela"), QStringLiteral("Sin vender")).text,
              QStringLiteral("Nunca se vendió"));
    EXPECT_EQ(idleCell(QStringLiteral("Fósforos"), QStringLiteral("Sin vender")).text,
              QStringLiteral("Nunca se vendió"));
    EXPECT_EQ(idleCell(QStringLiteral("Vela"), QStringLiteral("Producto")).subtitle,
              QStringLiteral("Vela · Sin categoría"));
    EXPECT_EQ(idleCell(QStringLiteral("Pila"), QStringLiteral("Existencia")).text,
              QStringLiteral("2"));
    const AppCell value = idleCell(QStringLiteral("Pila"), QStringLiteral("Plata parada"));
    EXPECT_EQ(value.text, QStringLiteral("L 100.00"));
    EXPECT_EQ(value.ink.role, AppColorRole::danger);
    EXPECT_TRUE(value.bold);
    EXPECT_EQ(figures().at(2), QStringLiteral("Plata dormida, En 3 productos sin venta: L 143.00"));
    // Saving belongs to the list to buy, so the button goes away in the idle view.
    EXPECT_FALSE(page->saveButton()->isVisible());
}

TEST_F(RestockPageTest, OneIdleProductIsCountedInTheSingular) {
    addProduct({.name = QStringLiteral("Vela"), .stock = 4, .cost = 10});
    showPage();
    EXPECT_EQ(figures().at(2), QStringLiteral("Plata dormida, En 1 producto sin venta: L 40.00"));
}

TEST_F(RestockPageTest, WithNothingToBuyOrAsleepEachViewSaysSo) {
    showPage();
    // In the view to buy the button stays in place but is disabled while the list is empty.
    EXPECT_TRUE(page->saveButton()->isVisible());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No hay nada urgente")));
    EXPECT_TRUE(visibleTexts(page).contains(
        QStringLiteral("Al ritmo al que vendés, no se te acaba nada pronto.")));
    EXPECT_EQ(
        figures(),
        (QStringList{QStringLiteral("Por reponer, Productos que se van a acabar: 0"),
                     QStringLiteral("Costo de la compra, Lo que cuesta surtir la lista: L 0.00"),
                     QStringLiteral("Plata dormida, En 0 productos sin venta: L 0.00")}));
    clickView(1);
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("Todo se mueve")));
    EXPECT_TRUE(
        visibleTexts(page).contains(QStringLiteral("No tenés existencia parada sin venderse.")));
    // The messages must take turns: the one of the other view may not linger after the switch.
    EXPECT_FALSE(visibleTexts(page).contains(QStringLiteral("No hay nada urgente")));
    clickView(0);
    EXPECT_EQ(page->view(), RestockPage::View::toBuy);
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No hay nada urgente")));
}

TEST_F(RestockPageTest, WhileReadingOnlyTheBarShowsAndShowingTheModuleAgainKeepsTheView) {
    // Built by hand because showPage would wait for the read, and this test looks at the page
    // before that.
    page = new RestockPage;
    host = showHost(page, 1366, 768);
    // The read may already have finished by the time the window is up, so the check holds only if
    // it is still running.
    if (page->loading()) {
        EXPECT_FALSE(visibleTexts(page).contains(QStringLiteral("Qué comprar")));
    }
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(page->busyBar()->isVisible());
    clickView(1);
    // Added after the first read, so it can appear in the list only if the page reads again.
    const qint64 later = addProduct({.name = QStringLiteral("Vela"), .stock = 4, .cost = 10});
    // Leaving for another module and coming back is what starts the second read, and the page must
    // be loading as soon as the label is set.
    kActiveModule().set(QStringLiteral("Historial"));
    kActiveModule().set(RestockPage::kModuleLabel);
    EXPECT_TRUE(page->loading());
    EXPECT_TRUE(page->busyBar()->isVisible());
    EXPECT_FALSE(visibleTexts(page).contains(QStringLiteral("Plata dormida")));
    ASSERT_TRUE(loaded());
    kActiveModule().set(QString());
    settleLayouts();
    EXPECT_EQ(page->view(), RestockPage::View::idle);
    // The switch is checked as well as the view, since the two could drift apart over a reload.
    EXPECT_EQ(page->viewSwitch()->current().toInt(), static_cast<int>(RestockPage::View::idle));
    EXPECT_TRUE(page->idleList()->isVisible());
    EXPECT_FALSE(page->buyList()->isVisible());
    EXPECT_EQ(idleNames(), QStringList{QStringLiteral("Vela")});
    EXPECT_GT(later, 0);
}

TEST_F(RestockPageTest, AFailedReadSaysWhyInsteadOfSpinningAndCanBeTriedAgain) {
    addProduct({.name = QStringLiteral("Vela"), .stock = 4, .cost = 10});
    // The sold quantities live in this table, so the page's read fails while the product itself is
    // still there.
    company.db().execute(QStringLiteral("ALTER TABLE sale_items RENAME TO sale_items_away"));
    showPage();
    EXPECT_TRUE(page->failed());
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
    EXPECT_FALSE(page->busyBar()->isVisible());
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("No se pudo leer lo vendido")));
    // Strips the toast's prefix to get the bare reason, which the page has to repeat: the toast
    // goes away and the page stays.
    const QString why = newestToast().mid(QStringLiteral("No se pudo cargar: ").size());
    EXPECT_TRUE(visibleTexts(page).contains(why)) << why.toStdString();
    // A failed read must not look like an empty list, or the user would believe there is nothing
    // to buy.
    EXPECT_FALSE(visibleTexts(page).contains(QStringLiteral("No hay nada urgente")));

    // The table has to be back before the retry. The same page then recovers without being built
    // again.
    company.db().execute(QStringLiteral("ALTER TABLE sale_items_away RENAME TO sale_items"));
    QPushButton* again = buttonWithText(page, QStringLiteral("Volver a intentar"));
    ASSERT_NE(again, nullptr);
    again->click();
    ASSERT_TRUE(loaded());
    settleLayouts();
    EXPECT_FALSE(page->failed());
    EXPECT_FALSE(visibleTexts(page).contains(QStringLiteral("No se pudo leer lo vendido")));
    EXPECT_EQ(figures().at(2), QStringLiteral("Plata dormida, En 1 producto sin venta: L 40.00"));
}

INSTANTIATE_ON_BOTH_EXECUTORS(RestockPageOnBoth);

// Runs once per executor to show that both lists come out the same either way. Rice costs 11 × 20
// = 220.00 to restock, and the candle, never sold, appears only among the idle stock.
TEST_P(RestockPageOnBoth, ReadsBothListsOnTheFileAndAsARegister) {
    sell(addProduct({.name = QStringLiteral("Arroz"), .stock = 10, .cost = 20}), 30, 5);
    addProduct({.name = QStringLiteral("Vela"), .stock = 4, .cost = 10});
    showPage();
    EXPECT_EQ(buyNames(), QStringList{QStringLiteral("Arroz")});
    EXPECT_EQ(buyCell(QStringLiteral("Arroz"), QStringLiteral("Urgencia")).text,
              QStringLiteral("Aguanta 10 días"));
    EXPECT_EQ(idleNames(), QStringList{QStringLiteral("Vela")});
    EXPECT_EQ(figures().at(1),
              QStringLiteral("Costo de la compra, Lo que cuesta surtir la lista: L 220.00"));
}
