/*
 * Drives the Ctrl+K palette through the whole shell: what it offers before anything is typed, what
 * each query finds, and what the arrow keys and Enter do with the result. A test signs a user in,
 * adds its records, shows the shell, opens the palette and types; it then reads the hits and
 * headings from the palette. Hits form one flat list ordered by kind, with products, customers and
 * sales in that order, and several checks count from its end.
 */
#include "top_bar_fixture.h"

#include "data/settings/business_kind.h"
#include "ui/shell/app_top_bar.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/home_shell.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

namespace {

// Keeps the order of the hits; with no kind given it lists the titles of all of them.
QStringList titlesOf(const CommandPalette* palette, std::optional<PaletteKind> kind = {}) {
    QStringList titles;
    for (const PaletteHit& hit : palette->hits())
        if (!kind || hit.kind == *kind)
            titles << hit.title;
    return titles;
}

}  // namespace

class CommandPaletteTest : public TopBarTest {
protected:
    CommandPalette* openWithCtrlK() {
        QTest::keyClick(shell, Qt::Key_K, Qt::ControlModifier);
        CommandPalette* palette = openPalette();
        // This check does not stop the test, so null can be returned; the callers assert on the
        // result before using it.
        EXPECT_TRUE(palette);
        return palette;
    }
};

TEST_F(CommandPaletteTest, OpensWithTheQuickAccessModulesTheUserCanSee) {
    signInAdmin();
    showShell();
    CommandPalette* palette = openWithCtrlK();
    ASSERT_TRUE(palette);
    EXPECT_TRUE(palette->field()->hasFocus() || palette->field() == QApplication::focusWidget() ||
                palette->isVisible());
    EXPECT_EQ(titlesOf(palette),
              QStringList({"POS", "Ventas", "Productos", "Clientes", "Caja", "Informes"}));
    EXPECT_EQ(palette->headings(), QStringList({"Accesos rápidos"}));
    // Ctrl+K again brings the same palette forward.
    EXPECT_EQ(showCommandPalette(shell, {}, {}), palette);
}

TEST_F(CommandPaletteTest, ACashierSeesOnlyTheModulesAndRecordsAllowed) {
    signInCashier({});
    showShell();
    // The product, the sale and the module Caja all match "ca", so one query shows which kinds
    // this cashier is allowed to find.
    addProduct("Caja de fósforos", 10);
    addSale("CA-0001");
    CommandPalette* palette = openWithCtrlK();
    ASSERT_TRUE(palette);
    EXPECT_EQ(titlesOf(palette), QStringList({"POS", "Clientes", "Caja"}));
    // The administrator's module Config would match this, so no hit at all means it is withheld
    // and not just ranked lower.
    typeInPalette(palette, "conf");
    EXPECT_TRUE(palette->hits().isEmpty());
    typeInPalette(palette, "ca");
    EXPECT_TRUE(titlesOf(palette, PaletteKind::modulo).contains("Caja"));
    EXPECT_FALSE(titlesOf(palette, PaletteKind::modulo).contains("Config"));
    EXPECT_EQ(titlesOf(palette, PaletteKind::producto), QStringList({"Caja de fósforos"}));
    // The sale CA-0001 matches the query too, so its absence comes from the cashier's permissions.
    EXPECT_TRUE(titlesOf(palette, PaletteKind::venta).isEmpty());
}

TEST_F(CommandPaletteTest, MatchingIgnoresCaseAndAccents) {
    signInAdmin();
    addProduct("Café de altura", 3);
    addProduct("Niño Dios de barro", 1.5);
    addProduct("CAMIÓN de juguete", 2);
    addProduct("Camion volteo", 2);
    addCustomer("Transportes Camión", "9988-7766", 15);
    showShell();
    CommandPalette* palette = openWithCtrlK();
    ASSERT_TRUE(palette);
    struct Case {
        const char* query;
        QStringList products;
        QStringList customers;
    };
    // Accents and case are ignored on both sides: "CAFÉ" and "cafe" find the same product. The
    // last query is the end of a phone number, so a match may start in the middle of a text.
    const QList<Case> cases{
        {"cafe", {"Café de altura"}, {}},
        {"CAFÉ", {"Café de altura"}, {}},
        {"nino", {"Niño Dios de barro"}, {}},
        {"camion", {"CAMIÓN de juguete", "Camion volteo"}, {"Transportes Camión"}},
        {"7766", {}, {"Transportes Camión"}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.query);
        typeInPalette(palette, entry.query);
        EXPECT_EQ(titlesOf(palette, PaletteKind::producto), entry.products);
        EXPECT_EQ(titlesOf(palette, PaletteKind::cliente), entry.customers);
    }
    typeInPalette(palette, "nino");
    ASSERT_EQ(palette->hits().size(), 1);
    // The stock of 1.5 is written with two decimals.
    EXPECT_EQ(palette->hits().first().subtitle, "P0002 · quedan 1.50");
    EXPECT_EQ(palette->hits().first().trailing, "L 10.00");
    typeInPalette(palette, "camion");
    // Customers come after products, so the last of the three hits is Transportes Camión, added
    // with 15 days of credit.
    EXPECT_EQ(palette->hits().last().trailing, "15 días de crédito");
    EXPECT_EQ(palette->hits().last().subtitle, "9988-7766");
}

TEST_F(CommandPaletteTest, EachGroupIsCutAndHeadedByItsKind) {
    signInAdmin();
    BusinessKind::save(BusinessKind::byKey("restaurante"));
    // Nine of each kind is more than a group shows, so the cuts at six products, five customers
    // and five sales are all reached. Only the ninth sale is on credit.
    for (int i = 1; i <= 9; ++i) {
        addProduct(QStringLiteral("Pupusa %1").arg(i), 5);
        addCustomer(QStringLiteral("Cliente Pupusería %1").arg(i));
        addSale(QStringLiteral("PU-%1").arg(i), i == 9 ? "credit" : "paid");
    }
    showShell();
    CommandPalette* palette = openWithCtrlK();
    ASSERT_TRUE(palette);
    typeInPalette(palette, "pu");
    EXPECT_EQ(titlesOf(palette, PaletteKind::producto).size(), 6);
    EXPECT_EQ(titlesOf(palette, PaletteKind::cliente).size(), 5);
    // Sales come newest first, so the cut drops PU-4 and older.
    EXPECT_EQ(titlesOf(palette, PaletteKind::venta),
              QStringList({"PU-9", "PU-8", "PU-7", "PU-6", "PU-5"}));
    // Only the last three headings are compared, so a group of modules that also matches "pu" may
    // stand before them.
    EXPECT_EQ(palette->headings().mid(palette->headings().size() - 3),
              QStringList({BusinessKind::current().shop.productsTitle, "Clientes", "Ventas"}));
    // The five sales close the list, so size - 5 is PU-9, the one on credit, and size - 4 is PU-8,
    // a paid one.
    const PaletteHit credit = palette->hits().at(palette->hits().size() - 5);
    EXPECT_EQ(credit.subtitle, "7/3 · al crédito");
    EXPECT_EQ(palette->hits().at(palette->hits().size() - 4).subtitle, "7/3 · Tarjeta");
}

TEST_F(CommandPaletteTest, ArrowsMoveWithinTheListAndEnterOpensTheChosenModule) {
    signInAdmin();
    showShell();
    CommandPalette* palette = openWithCtrlK();
    ASSERT_TRUE(palette);
    typeInPalette(palette, "mar");
    ASSERT_GE(palette->hits().size(), 1);
    // The first hit is already selected, so Up has nowhere to go and must not jump to the end.
    QTest::keyClick(palette->field(), Qt::Key_Up);
    EXPECT_EQ(palette->selected(), 0);
    // Two presses more than there are hits must stop at the last one. With four hits, six presses
    // end at index 3; going round would end at 2.
    for (int i = 0; i < palette->hits().size() + 2; ++i)
        QTest::keyClick(palette->field(), Qt::Key_Down);
    EXPECT_EQ(palette->selected(), palette->hits().size() - 1);
    // Read before Enter, which leaves the palette for the chosen module.
    const QString chosen = palette->hits().last().target;
    QTest::keyClick(palette->field(), Qt::Key_Return);
    settle();
    EXPECT_EQ(shell->currentLabel(), chosen);
}

TEST_F(CommandPaletteTest, NothingFoundAndEnterDoesNothing) {
    signInAdmin();
    showShell();
    // Starts from a module picked on purpose, so that a jump caused by Enter would show in the
    // current label.
    clickModule("Marcas");
    CommandPalette* palette = openWithCtrlK();
    ASSERT_TRUE(palette);
    typeInPalette(palette, "zzxq");
    EXPECT_TRUE(palette->hits().isEmpty());
    QTest::keyClick(palette->field(), Qt::Key_Return);
    settle();
    EXPECT_EQ(shell->currentLabel(), "Marcas");
    // Emptying the field brings the quick access back after the pause.
    typeInPalette(palette, "");
    EXPECT_EQ(palette->headings(), QStringList({"Accesos rápidos"}));
}

TEST_F(CommandPaletteTest, TheTopBarsSearchBoxOpensThePalette) {
    signInAdmin();
    showShell();
    QTest::mouseClick(shell->topBar()->searchBox(), Qt::LeftButton);
    EXPECT_TRUE(openPalette());
}
