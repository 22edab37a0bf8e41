/*
 * Checks the sales page against rows placed at known times: the period figures and their
 * comparison, search, sorting, voided sales, the link with the shell, and the fit of the columns.
 * Most tests write sales first and then show the page or call load, because a row inserted behind
 * the page's back does not appear by itself. Expected figures are read from the page's history,
 * while texts and order are read from its widgets. Dates follow the fixture's clock, so the
 * results do not depend on the day of the run.
 */
#include "ui/ventas/ventas_page.h"
#include "core/clock.h"
#include "core/module_notifiers.h"
#include "core/money.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/lists/app_card_delegate.h"
#include "ui/shared/lists/app_table_delegate.h"
#include "ui/shared/text/app_delta.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/text/sale_styles.h"
#include "ui/shell/module_pages.h"
#include "ventas_fixture.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTime>

namespace {

// Takes the day from Clock, which the fixture fixes, and not from the system date. Hours after the
// fixture's 10:30 would lie in the future.
QDateTime todayAt(int hour, int minute = 0) {
    return QDateTime(Clock::today(), QTime(hour, minute));
}

// Joins the percentage and arrow of each change line, card by card. A period without a comparison
// gives an empty list. Zero change counts as a rise and reads "0%↑".
QStringList deltaTexts(VentasPage* page) {
    QStringList texts;
    for (QWidget* card : page->kpiCards()) {
        for (AppDelta* delta : card->findChildren<AppDelta*>())
            texts << delta->percentText() + (delta->isRise() ? "↑" : "↓");
    }
    return texts;
}

void choosePeriod(VentasPage* page, int segment) {
    QTest::mouseClick(page->periods()->segments().at(segment), Qt::LeftButton);
    settleLayouts();
}

}  // namespace

// Tries the edges of the day: now at exactly 0:00, when the midnight sale is as old as the clock
// itself, the last millisecond of a day, and the first day of a year and of a month, where
// yesterday falls in another one.
TEST_F(VentasPageTest, ASaleAtMidnightCountsTodayAndInYesterdaysComparison) {
    const QDateTime nows[] = {
        QDateTime(QDate(2026, 3, 18), QTime(0, 0)),
        QDateTime(QDate(2026, 3, 18), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1)),
        QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
    };
    showPage();
    for (const QDateTime& now : nows) {
        SCOPED_TRACE(now.toString(Qt::ISODateWithMs).toStdString());
        clock.set(now);
        // The page and database serve all four rounds, so the rows of the round before must go or
        // they would be added to the totals.
        company.db().execute("DELETE FROM sales");
        const QDate yesterday = now.date().addDays(-1);
        addSaleRow("V-MID", QDateTime(now.date(), QTime(0, 0)), 40);
        addSaleRow("V-YDAY", QDateTime(yesterday, QTime(12, 0)), 60);
        // One millisecond before today: it belongs to yesterday, giving 60 + 7 = 107. V-OLD is one
        // millisecond before yesterday, and its 1000 would stand out if it slipped in.
        addSaleRow("V-LATE", QDateTime(yesterday, QTime(23, 59, 59, 999)), 7);
        addSaleRow("V-OLD", QDateTime(yesterday.addDays(-1), QTime(23, 59, 59, 999)), 1000);
        page->load();
        EXPECT_DOUBLE_EQ(page->history().periodTotal(), 40);
        EXPECT_DOUBLE_EQ(page->history().previousTotal(), 107) << "yesterday 0:00 to today 0:00";
    }
}

TEST_F(VentasPageTest, TheChangeLineComparesWithThePreviousPeriod) {
    showPage();
    EXPECT_EQ(deltaTexts(page), QStringList(3, "0%↑")) << "nothing against nothing";

    const qint64 first = addSaleRow("V-1", todayAt(9), 87.50);
    page->load();
    // With a previous figure of zero there is nothing to divide by, so any sale shows as 100%.
    EXPECT_EQ(deltaTexts(page), QStringList(3, "100%↑")) << "something against nothing";

    addSaleRow("V-0", todayAt(9).addDays(-1), 100);
    page->load();
    // (87.50 − 100) / 100 = −12.5 %, shown as 13 without a sign; the arrow alone carries the
    // direction.
    EXPECT_EQ(deltaTexts(page), QStringList(3, "13%↓")) << "−12.5 %";

    choosePeriod(page, 2);
    EXPECT_EQ(page->history().period(), "all");
    EXPECT_TRUE(deltaTexts(page).isEmpty()) << "\"Todo\" has no previous period";
    EXPECT_GT(first, 0);
}

TEST_F(VentasPageTest, CountAndAverageCoverEverySaleFoundNotJustTheListed) {
    // One transaction holds the 250 inserts. The totals run from 1 to 250, so an average over just
    // the listed rows would differ from the expected one.
    company.db().transaction([&](AppExec& exec) {
        for (int i = 1; i <= 250; ++i) {
            Sale sale;
            sale.reference = QStringLiteral("V-%1").arg(i);
            sale.date = todayAt(8);
            sale.subtotal = sale.total = sale.paid = i;
            exec.insert("sales", sale.toMap());
        }
    });
    showPage();
    EXPECT_EQ(page->history().rows().size(), 200);
    EXPECT_EQ(page->history().count(), 250);
    // The sum is 31,375, and divided by 250 sales it gives 125.5. The results label, in contrast,
    // counts the 200 rows listed.
    EXPECT_DOUBLE_EQ(page->history().averageTicket(), (250.0 * 251 / 2) / 250);
    EXPECT_EQ(page->resultCount()->text(), "200 resultados");
}

// The percent sign is a wildcard in SQL LIKE. Passed on unescaped it would match "1000 Panes" too,
// so finding a single row shows that it is searched as a plain character.
TEST_F(VentasPageTest, SearchingPercentFindsOnlyThatCustomer) {
    addSaleRow("V-1", todayAt(9), 10, addCustomer("100% Pan"));
    addSaleRow("V-2", todayAt(9), 20, addCustomer("1000 Panes"));
    addSaleRow("V-3", todayAt(9), 30);
    showPage();
    QTest::keyClicks(page->searchField(), "%");
    EXPECT_TRUE(page->searchPending()) << "typing waits for the next letter";
    // The search runs after a pause in typing, so the rows are checked once nothing is pending.
    ASSERT_TRUE(waitUntil([&] { return !page->searchPending(); }));
    ASSERT_EQ(page->history().rows().size(), 1);
    EXPECT_EQ(page->history().rows().first().customer, "100% Pan");
    EXPECT_EQ(page->resultCount()->text(), "1 resultado");
    // 10 + 20 + 30 = 60, while the average ticket follows the search and covers just the sale of
    // 10.
    EXPECT_DOUBLE_EQ(page->history().periodTotal(), 60) << "the period total ignores the search";
    EXPECT_DOUBLE_EQ(page->history().averageTicket(), 10);

    // These keys are added to the "%" already in the field, so the search becomes "%zz".
    QTest::keyClicks(page->searchField(), "zz");
    ASSERT_TRUE(waitUntil([&] { return !page->searchPending(); }));
    EXPECT_EQ(page->resultCount()->text(), "0 resultados");
}

// The kept sale is 50 and the voided one 100. Both stay in the list, the later one on top, but
// total, count and average are worked out from the 50 alone.
TEST_F(VentasPageTest, AVoidedSaleIsListedAsAnuladaButLeavesTheFigures) {
    addProduct("A", 50);
    const Sale kept = sell({line("A", 1, 50)});
    const Sale voided = sell({line("A", 2, 50)});
    SaleRepository().voidSale("error", *voided.id, std::nullopt, {});
    showPage();
    ASSERT_EQ(page->history().rows().size(), 2);
    const DetailedSale& top = page->history().rows().first();
    EXPECT_EQ(top.sale.reference, voided.reference);
    EXPECT_EQ(SaleStyles::status(top.sale).text, "Anulada");
    EXPECT_DOUBLE_EQ(page->history().periodTotal(), kept.total);
    EXPECT_EQ(page->history().count(), 1);
    EXPECT_DOUBLE_EQ(page->history().averageTicket(), kept.total);
}

TEST_F(VentasPageTest, StatusAndMethodStyles) {
    struct Case {
        QString method;
        AppColorRole role;
    };
    // A cash sale with a credit part keeps the colour of cash, while a mixed one is muted. An
    // empty method is treated as "Efectivo", in colour and in text.
    const Case cases[] = {{"Efectivo / Crédito", AppColorRole::success},
                          {"Mixto / Crédito", AppColorRole::muted},
                          {"Tarjeta", AppColorRole::accent},
                          {"Transferencia", AppColorRole::text},
                          {"", AppColorRole::success}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method.toStdString());
        EXPECT_EQ(SaleStyles::method(c.method).ink.role, c.role);
    }
    EXPECT_EQ(SaleStyles::method("").text, "Efectivo");
    Sale credit;
    credit.status = Sale::kCredit;
    EXPECT_EQ(SaleStyles::status(credit).text, "Crédito");
    // Being voided outranks the stored status: the sale still has kCredit, yet it reads "Anulada".
    credit.voidedAt = "2026-12-17T10:00:00.000";
    EXPECT_EQ(SaleStyles::status(credit).text, "Anulada");
    EXPECT_EQ(SaleStyles::status(Sale{}).text, "Completada");
}

TEST_F(VentasPageTest, SortingReordersWithoutReloading) {
    addSaleRow("V-A", todayAt(8), 30);
    addSaleRow("V-B", todayAt(9), 10);
    addSaleRow("V-C", todayAt(7), 20);
    showPage();
    const auto order = [&] {
        QStringList refs;
        for (const DetailedSale& row : page->list()->rows())
            refs << row.sale.reference;
        return refs;
    };
    // The list starts with the newest sale first: 9:00, 8:00, 7:00.
    EXPECT_EQ(order(), QStringList({"V-B", "V-A", "V-C"}));
    // Inserted without telling the page. At 99 it would head the order by total if sorting fetched
    // the rows again.
    addSaleRow("V-D", todayAt(10), 99);
    page->sortBox()->setCurrentIndex(2);
    // Index 2 puts the highest total first: 30, 20, 10. Index 1, below, puts the oldest first:
    // 7:00, 8:00, 9:00.
    EXPECT_EQ(order(), QStringList({"V-A", "V-C", "V-B"})) << "no reload: V-D not there yet";
    page->sortBox()->setCurrentIndex(1);
    EXPECT_EQ(order(), QStringList({"V-C", "V-A", "V-B"}));
}

TEST_F(VentasPageTest, TheShellsAnnouncementEmptiesTheSearchAndReloads) {
    showPage();
    QTest::keyClicks(page->searchField(), "nada");
    addSaleRow("V-1", todayAt(9), 10);
    // Going to another module first makes the next line a real change to Ventas. Had the text
    // "nada" stayed in the search, the new sale would not be listed.
    kActiveModule().set(QStringLiteral("Inicio"));
    kActiveModule().set(QStringLiteral("Ventas"));
    EXPECT_FALSE(page->searchPending()) << "emptied and loaded at once";
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    EXPECT_EQ(page->history().rows().size(), 1);
}

TEST_F(VentasPageTest, TheShellBuildsThePageOnItsLineAndNewSaleGoesToThePos) {
    const ModulePageFactory factory = ModulePages::factoryFor(QStringLiteral("Ventas"));
    ASSERT_TRUE(factory);
    QString shown;
    // The context's callback stands in for the shell: it records the module the page asks for, and
    // no till is opened.
    QWidget* built = factory(ShellContext{[&](const QString& label) { shown = label; }});
    page = qobject_cast<VentasPage*>(built);
    ASSERT_TRUE(page);
    showHost(page, 1366, 768);
    QTest::mouseClick(buttonWithText(page, "Nueva venta"), Qt::LeftButton);
    EXPECT_EQ(shown, "POS");
}

TEST_F(VentasPageTest, TheNumberStatusAndTotalAreNeverCutAtAnyWindowWidth) {
    addProduct("CAF-400", 85);
    SaleOptions fiscal;
    fiscal.caiNumber = "000-001-01-00000077";
    // 1452 × 85 = 123,420 makes a wide total, and the long customer name competes with it for
    // room. The quantity exceeds the 100 in stock, so the test relies on the sale being accepted
    // all the same.
    sell({line("CAF-400", 1452, 85)}, fiscal,
         addCustomer("Inversiones Agrícolas del Valle de Sula"));
    SaleOptions credit;
    credit.paid = 0;
    sell({line("CAF-400", 1, 85)}, credit, addCustomer("Beto Flores"));
    const Sale voided = sell({line("CAF-400", 2, 85)});
    SaleRepository().voidSale("error", *voided.id, std::nullopt, {});

    struct Case {
        int window;
        int besidePage;             // what the shell's sidebar takes beside the page
        std::optional<bool> cards;  // none: whichever keeps the figures whole
    };
    const Case cases[] = {{1366, 0, false},  {1366, 230, false}, {1024, 0, std::nullopt},
                          {1024, 230, true}, {700, 74, true},    {390, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 px window, %2 px beside")
                         .arg(c.window)
                         .arg(c.besidePage)
                         .toStdString());
        auto* host = new QWidget;
        auto* row = new QHBoxLayout(host);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* sidebar = new QWidget;
        // The page gets what the sidebar leaves: 1366 − 230 = 1136 px still holds the table, while
        // 1024 − 230 = 794 px has to switch to cards.
        sidebar->setFixedWidth(c.besidePage);
        row->addWidget(sidebar);
        page = new VentasPage;
        row->addWidget(page, 1);
        showHost(host, c.window, 768);
        settleLayouts();
        AppDataListView* list = page->list();
        const bool cards = list->showsCards();
        // Tests whether an expectation was given, not whether it is true; the value itself is
        // compared inside.
        if (c.cards) {
            EXPECT_EQ(cards, *c.cards);
        }
        EXPECT_EQ(list->cards()->isVisible(), cards);
        EXPECT_EQ(list->table()->isVisible(), !cards);
        // The cast gives both branches of the conditional a common type, as the two views are of
        // different classes.
        QFont bold = (cards ? list->cards() : static_cast<QWidget*>(list->table()))->font();
        bold.setPixelSize(cards ? 15 : 14);
        bold.setWeight(QFont::ExtraBold);
        const QFontMetrics metrics(bold);
        for (const DetailedSale& shown : page->history().rows()) {
            const QString number = shown.sale.printedNumber();
            const QString total = Money::format(shown.sale.total);
            const SaleStyle status = SaleStyles::status(shown.sale);
            // On cards just the number is measured, against the card's width without its padding
            // on both sides; the column checks below are for the table.
            if (cards) {
                const int inner =
                    list->cards()->viewport()->width() - 2 * AppCardDelegate::kPadding;
                EXPECT_LE(metrics.horizontalAdvance(number), inner) << number.toStdString();
                continue;
            }
            const QHeaderView* header = list->table()->horizontalHeader();
            // The width left for text in a column, with the padding of both sides taken off.
            // Columns 0, 4 and 5 hold the number, the status and the total.
            const auto room = [header](int column) {
                return header->sectionSize(column) - 2 * AppTableDelegate::kCellPadding;
            };
            EXPECT_LE(metrics.horizontalAdvance(number), room(0)) << number.toStdString();
            EXPECT_LE(AppPill::measure(status.text, status.icon, list->table()->font()).width(),
                      room(4))
                << status.text.toStdString();
            EXPECT_LE(metrics.horizontalAdvance(total), room(5)) << total.toStdString();
        }
        closeAllWindows();
    }
}
