/*
 * Tests the tables page: the pure rules for elapsed time and column count, then the page on screen
 * with its zones, cards, figures, joining, freeing and the hand-over to the selling screen. Most
 * tests write rows through the fixture, show the page, act on a card and compare the toast, the
 * floor and the database. Rows changed behind the page show up only after reload() or when the
 * module becomes active again. The last two tests also use application-wide notifiers, which they
 * set back before ending.
 */
#include "tables_fixture.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "core/money.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/table_repository.h"
#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"
#include "ui/tables/table_card.h"
#include "ui/tables/tables_page.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// The headers come in the order of the widget tree, without sorting by position, so a test that
// compares the list also relies on the order in which the page builds them.
QStringList zoneHeaders(QWidget* page) {
    QStringList headers;
    for (auto* label : page->findChildren<QLabel*>(QStringLiteral("zone")))
        if (label->isVisible())
            headers << label->text();
    return headers;
}

// The names of the cards from top to bottom, left to right.
QStringList cardOrder(QWidget* page) {
    QList<TableCard*> cards;
    for (auto* card : page->findChildren<TableCard*>())
        if (card->isVisible())
            cards << card;
    // Cards may have different parents, so they are compared by global position. A row counts as
    // one only when its cards have exactly the same y; x then decides, so (10, 200) comes after
    // (400, 50).
    std::sort(cards.begin(), cards.end(), [](TableCard* a, TableCard* b) {
        const QPoint pa = a->mapToGlobal(QPoint()), pb = b->mapToGlobal(QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList names;
    for (auto* card : cards)
        names << card->state().table.name;
    return names;
}

// A missing label gives an empty string, so the comparison fails with a readable message instead
// of dereferencing null.
QString textOf(QWidget* parent, const QString& name) {
    auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

}  // namespace

// Anything under a minute, negative time included, reads "recién". Seconds are dropped, so 65 min
// 59 s is still "1h 5m", and full hours leave out the minutes.
TEST(TablesPageRules, ElapsedTimeReadsInMinutesThenHours) {
    const struct {
        std::chrono::milliseconds elapsed;
        const char* text;
    } cases[] = {
        {0ms, "recién"}, {59s, "recién"},  {-5min, "recién"},      {59min, "59 min"},
        {60min, "1h"},   {61min, "1h 1m"}, {65min + 59s, "1h 5m"}, {180min, "3h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TablesPage::elapsedText(c.elapsed), QString::fromUtf8(c.text)) << c.text;
}

// The figures agree with one column for each full 190 of width, held between 2 and 8: 570 gives 3,
// 1000 gives 5, 300 would give 1 and is raised to 2, and 2000 would give 10 and is cut to 8.
TEST(TablesPageRules, ColumnsFollowTheWidthBetweenTwoAndEight) {
    const std::pair<int, int> cases[] = {{300, 2},  {0, 2},    {380, 2}, {570, 3},
                                         {1000, 5}, {1520, 8}, {2000, 8}};
    for (const auto& [width, columns] : cases)
        EXPECT_EQ(TablesPage::columnsFor(width), columns) << width;
}

TEST_F(TablesTest, ZonesAreTrimmedAndHeadedOnlyWhenTwoHaveAName) {
    // With the spaces trimmed this is the same zone as that of T2, so zonesOf() lists it once.
    addTable("T1", " Terraza ");
    addTable("A1", "");
    addTable("T2", "Terraza");
    showPage();
    EXPECT_EQ(TablesPage::zonesOf(page->floor()), QStringList({"", "Terraza"}));
    EXPECT_TRUE(zoneHeaders(page).isEmpty()) << "one named zone and none: no headers";
    EXPECT_EQ(cardOrder(page), QStringList({"A1", "T1", "T2"})) << "unzoned first";

    // Salón is the second named zone, which brings the headers in, one for the unzoned tables
    // included. S1 was created last yet comes before T1, so the zones are not in order of
    // creation.
    addTable("S1", "Salón");
    reload();
    EXPECT_EQ(zoneHeaders(page), QStringList({"Sin zona", "Salón", "Terraza"}));
    EXPECT_EQ(cardOrder(page), QStringList({"A1", "S1", "T1", "T2"}));
}

TEST_F(TablesTest, TheGridHasAsManyColumnsAsTheWidthAllows) {
    for (int i = 1; i <= 10; ++i)
        addTable(QStringLiteral("Mesa %1").arg(i));
    showPage(1366, 768);
    const int expected = page->columns();
    EXPECT_EQ(expected, 6) << "1366 less the margins holds six cards of 190";
    TableCard* first = card("Mesa 1");
    TableCard* second = card("Mesa 2");
    ASSERT_TRUE(first && second);
    // The space between neighbours is the second card's x less the first card's right edge, which
    // must be exactly the constant.
    EXPECT_EQ(second->x() - first->x() - first->width(), TablesPage::kCardGap);
    EXPECT_EQ(card(QStringLiteral("Mesa %1").arg(expected + 1))->x(), first->x())
        << "the next row starts under the first card";

    // The figures may sit in different parents, so their heights are compared on the global scale;
    // equal y means they share a row.
    const auto statsSideBySide = [this] {
        QWidget* first = visibleChild(page, "stat:0");
        QWidget* second = visibleChild(page, "stat:1");
        return first->mapToGlobal(QPoint()).y() == second->mapToGlobal(QPoint()).y();
    };
    EXPECT_TRUE(statsSideBySide());

    // The page sits inside a host, so the top-level window is what has to be resized for the page
    // to lay itself out again.
    page->window()->resize(420, 844);
    settleLayouts();
    EXPECT_EQ(page->columns(), 2);
    EXPECT_FALSE(statsSideBySide()) << "stacked on a narrow window";
    // With two columns Mesa 3 opens the second row, so it lines up with Mesa 1.
    EXPECT_EQ(card("Mesa 3")->x(), card("Mesa 1")->x());
}

TEST_F(TablesTest, CardsTellTheirStateByColourAndFigures) {
    const qint64 food = addProduct("P1", "Pollo", 120);
    addTable("Libre", "", 6);
    const qint64 sent = addTable("Servida");
    const qint64 waiting = addTable("Esperando");
    const qint64 order = seat(sent, "Servida", {line(food, "Pollo", 2, 120)});
    // Sending the round is what sets "Servida" apart from "Esperando": both owe 240, but only the
    // unsent one has the danger colour and the "Comanda" button.
    TableRepository().sendRound(order);
    seat(waiting, "Esperando", {line(food, "Pollo", 1, 120), line(food, "Pollo", 1, 120)});
    showPage();

    TableCard* free = card("Libre");
    EXPECT_EQ(free->accent(), AppTheme::color(AppColorRole::teal));
    EXPECT_EQ(textOf(free, "free"), "Libre");
    EXPECT_EQ(buttonWithText(free, "Liberar"), nullptr);
    EXPECT_EQ(card("Servida")->accent(), AppTheme::color(AppColorRole::accent));
    EXPECT_EQ(textOf(card("Servida"), "total"), Money::format(240));
    EXPECT_EQ(textOf(card("Servida"), "since"), "recién  ·  Ana");
    EXPECT_EQ(cardButton("Servida", "Comanda"), nullptr);
    EXPECT_EQ(card("Esperando")->accent(), AppTheme::color(AppColorRole::danger));
    EXPECT_NE(cardButton("Esperando", "Comanda"), nullptr);

    auto* occupied = visibleChild<AppStatCard>(page, "stat:0");
    auto* unsent = visibleChild<AppStatCard>(page, "stat:1");
    auto* owed = visibleChild<AppStatCard>(page, "stat:2");
    EXPECT_EQ(occupied->captionLabel()->text(), "Con pedido abierto");
    EXPECT_EQ(occupied->findChild<AppFitText*>()->text(), "2 de 3");
    EXPECT_EQ(unsent->captionLabel()->text(), "Hay pedido sin mandar");
    // Both open orders count, sent or not: 2 × 120 plus 1 × 120 twice is 480.
    EXPECT_EQ(owed->findChild<AppFitText*>()->text(), Money::format(480));

    TableRepository().archive(*TableRepository().all().first().id);
    HeldOrderRepository().remove(order);
    reload();
    // Of three tables only the archived one leaves the floor; removing an order frees its table
    // but does not take it away.
    EXPECT_EQ(page->floor().size(), 2);
}

TEST_F(TablesTest, WithoutTablesTheEmptyStateOffersToCreateThem) {
    showPage();
    EXPECT_NE(visibleChild(page, "emptyState"), nullptr);
    bool opened = false;
    // The handler must be set before the click. The flag is checked right after the click with no
    // further wait, so the dialog has to be opened and dismissed before mouseClick() returns.
    whenDialogOpens([&](AppModalOverlay* dialog) {
        opened = true;
        dialog->reject();
    });
    QTest::mouseClick(buttonWithText(page, "Crear las mesas"), Qt::LeftButton);
    EXPECT_TRUE(opened);
}

// Walks one page through joining, each step starting from what the last one left: A begins with
// 100 and C with 200, and mergeSource() holds the id of the table being moved, or nothing when no
// joining is under way.
TEST_F(TablesTest, JoiningMovesAnOrderOrEndsWithoutMoving) {
    const qint64 food = addProduct("P1", "Pollo", 100);
    const qint64 a = addTable("A");
    addTable("B");
    const qint64 c = addTable("C");
    seat(a, "A", {line(food, "Pollo", 1, 100)});
    seat(c, "C", {line(food, "Pollo", 2, 100)});
    showPage();

    // "Juntar" on A, then a tap on A: joining ends and nothing moves.
    press("A", "Juntar");
    EXPECT_EQ(page->mergeSource(), a);
    EXPECT_EQ(newestToast(),
              "Tocá la mesa a la que se pasan. Para cancelar, tocá \"Juntar\" otra vez.");
    EXPECT_NE(visibleChild(page, "joiningBanner"), nullptr);
    EXPECT_EQ(card("A")->accent(), AppTheme::color(AppColorRole::warning));
    tap("A");
    EXPECT_FALSE(page->mergeSource());
    EXPECT_TRUE(stateOf("A").orderId);

    // "Juntar" twice on A ends joining; "Juntar" on A then on C makes C the source.
    press("A", "Juntar");
    press("A", "Juntar");
    EXPECT_FALSE(page->mergeSource());
    press("A", "Juntar");
    press("C", "Juntar");
    EXPECT_EQ(page->mergeSource(), c);
    QTest::mouseClick(buttonWithText(visibleChild(page, "joiningBanner"), "Cancelar"),
                      Qt::LeftButton);
    EXPECT_FALSE(page->mergeSource());

    // The source survives a reload.
    press("A", "Juntar");
    reload();
    // The source is kept as a table id, so it still matches after the floor has been read again.
    EXPECT_EQ(page->mergeSource(), a);

    // A tap on the free table B: A's order moves there.
    tap("B");
    settleLayouts();
    EXPECT_FALSE(page->mergeSource());
    EXPECT_EQ(newestToast(), "Se pasaron a B.");
    EXPECT_FALSE(stateOf("A").orderId);
    EXPECT_DOUBLE_EQ(stateOf("B").total, 100);

    // Onto an occupied table: the lines join its order.
    press("B", "Juntar");
    tap("C");
    settleLayouts();
    EXPECT_FALSE(stateOf("B").orderId);
    // The 100 that came from A by way of B is added to the 200 already on C.
    EXPECT_DOUBLE_EQ(stateOf("C").total, 300);

    // A source that lost its order meanwhile: the error, and joining ends.
    press("C", "Juntar");
    // The order is removed without a reload, so the page still shows C as occupied and the tap
    // finds out only when it tries the move.
    HeldOrderRepository().remove(*stateOf("C").orderId);
    tap("A");
    EXPECT_EQ(newestToast(), "Esa mesa no tiene nada.");
    EXPECT_FALSE(page->mergeSource());
}

TEST_F(TablesTest, FreeingAsksDeletesAndLeavesATrace) {
    const qint64 food = addProduct("P1", "Pollo", 100);
    const qint64 table = addTable("Mesa 5");
    // The half portion makes the total 1 × 100 + 0.5 × 45.5 = 122.75, so the amount in the
    // question and in the log must come from quantity times price.
    seat(table, "Mesa 5", {line(food, "Pollo", 1, 100), line(food, "Pollo", 0.5, 45.5)});
    showPage();

    QString asked;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        // The question is found by its opening word and turned from rich text into plain text, so
        // the comparison does not depend on markup. If no label matches, asked stays empty and the
        // check fails.
        for (auto* label : dialog->findChildren<QLabel*>())
            if (label->text().contains("¿Liberar"))
                asked = QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        dialog->reject();
    });
    press("Mesa 5", "Liberar");
    EXPECT_EQ(asked, "¿Liberar Mesa 5 sin cobrar? Se borra el pedido de " + Money::format(122.75) +
                         " que tiene anotado.");
    EXPECT_TRUE(stateOf("Mesa 5").orderId) << "cancelled: nothing changes";

    whenDialogOpens([](AppModalOverlay* dialog) {
        QTest::mouseClick(buttonWithText(dialog, "Eliminar"), Qt::LeftButton);
    });
    press("Mesa 5", "Liberar");
    settleLayouts();
    EXPECT_EQ(newestToast(), "Mesa 5 quedó libre.");
    EXPECT_FALSE(stateOf("Mesa 5").orderId);
    // The lines have to go with the order; rows left in held_order_items would belong to nothing.
    EXPECT_EQ(countOf("held_order_items"), 0);
    // lastActivity() joins the description and the user with " @", so this checks both what was
    // logged and under whose name.
    EXPECT_EQ(lastActivity("sale_void"), "Liberó Mesa 5 sin cobrar (pedido de 122.75) @" +
                                             AuthService::instance().currentUser()->name);
}

TEST_F(TablesTest, OpeningAFreeTableHandsItsNameAndIdToTheSellingScreen) {
    const qint64 food = addProduct("P1", "Pollo", 100);
    const qint64 free = addTable("Mesa 3");
    const qint64 busy = addTable("Mesa 4");
    const qint64 order = seat(busy, "Mesa 4", {line(food, "Pollo", 1, 100)});
    QStringList shown;
    // The page is built here rather than with showPage(), whose callback ignores the label, so
    // that each screen asked for is recorded. It still goes into the member page, which tap()
    // uses.
    page = new TablesPage([&](const QString& label) { shown << label; });
    showHost(page, 1366, 768);
    ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));

    // The table id is there before the name, which is what the screen reacts to.
    std::optional<qint64> tableWhenNamed;
    // Notes the pending table id at the moment the name changes, which a check after the tap could
    // not tell: by then both are set whatever the order. With page as context, the connection ends
    // when the page is destroyed.
    QObject::connect(&kNewOrderName(), &NotifierBase::changed, page,
                     [&] { tableWhenNamed = kPendingTableId().value(); });
    // A leftover value, there to show that opening a free table clears any held order chosen
    // earlier.
    kOpenHeldOrder().set(77);
    tap("Mesa 3");
    EXPECT_EQ(tableWhenNamed, free);
    EXPECT_FALSE(kOpenHeldOrder().value());
    EXPECT_EQ(kNewOrderName().value(), "Mesa 3");
    EXPECT_EQ(shown, QStringList({"POS"}));
    // The notifiers outlive the page and the test, so values left in them would reach whatever
    // runs next.
    kNewOrderName().set(std::nullopt);
    kPendingTableId().set(std::nullopt);

    tap("Mesa 4");
    // An occupied table hands over its order's id, so the selling screen opens that order and not
    // a new one.
    EXPECT_EQ(kOpenHeldOrder().value(), order);
    EXPECT_EQ(shown, QStringList({"POS", "POS"}));
    kOpenHeldOrder().set(std::nullopt);
}

TEST_F(TablesTest, TheModuleShownAgainReloadsTheFloor) {
    addTable("Mesa 1");
    showPage();
    addTable("Mesa 2");
    // The label has to change away and back for the page to see itself shown again. Mesa 2 was
    // added without reload(), so its card can only come from that change.
    kActiveModule().set("Caja");
    kActiveModule().set(TablesPage::kModuleLabel);
    settleLayouts();
    EXPECT_EQ(page->floor().size(), 2);
    EXPECT_NE(card("Mesa 2"), nullptr);
    // Leaves the module on another label, so the next test does not start with the tables module
    // already active.
    kActiveModule().set("Inicio");
}
