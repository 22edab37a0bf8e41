/*
 * Drives the dashboard as a user would and checks its cards, chart, notices and the modules it
 * asks to open. Most tests seed data, call showPage(), then tap widgets found by object name and
 * read the texts back. The page reports navigation through a callback that appends to moduleCalls.
 * Tests of failing or slow reads swap the state's routine for one of their own, and wait for the
 * page to settle or for a toast before they check the outcome.
 */
#include "dashboard_page_fixture.h"

#include "data/reports/isv_rate_notice.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_kind.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/dashboard/dashboard_kpi_card.h"
#include "ui/dashboard/dashboard_load.h"
#include "ui/dashboard/dashboard_page.h"
#include "ui/shared/charts/day_bar_chart.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <QThread>

#include <atomic>
#include <optional>
#include <stdexcept>

namespace {

// A failed ASSERT here leaves only this helper; the calling test goes on. The click lands 20
// pixels from the left edge at mid height, not in the centre.
void tap(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, widget->height() / 2));
}

// Without a chart the list is empty, so a check on its size fails instead of reading through a
// null pointer.
QList<double> chartValues(DashboardPage* page) {
    auto* chart = page->findChild<DayBarChart*>(QStringLiteral("salesChart"));
    return chart ? chart->values() : QList<double>{};
}

// Segments by position: 0 is the 7 days shown at first, 1 is 30 days, 2 is the current month,
// which the state keeps as period 0.
void choosePeriod(DashboardPage* page, int segment) {
    auto* toggle = page->findChild<AppSegmented*>(QStringLiteral("periodToggle"));
    ASSERT_NE(toggle, nullptr);
    tap(toggle->segments().at(segment));
}

}  // namespace

TEST_F(DashboardPageTest, ComparesTodayWithYesterday) {
    struct Case {
        double yesterday;
        double today;
        QString change;
        QColor color;
    };
    // With nothing sold yesterday the change is given as 100%. From 1000 to 876 is a fall of
    // 12.4%, shown as "12%" without a sign, so the colour alone tells a rise from a fall.
    const QList<Case> cases{{0, 250, "100%", QColor(0x16, 0xA3, 0x4A)},
                            {1000, 876, "12%", QColor(0xF4, 0x3F, 0x5E)}};
    for (const Case& c : cases) {
        // Both cases use one company: sales left from the first would add to the second and its
        // caption would no longer say 1. The sales go last because the other two tables hold their
        // details.
        company.db().execute(QStringLiteral("DELETE FROM sale_items"));
        company.db().execute(QStringLiteral("DELETE FROM sale_payments"));
        company.db().execute(QStringLiteral("DELETE FROM sales"));
        // A yesterday of 0 means no sale at all, not a sale of zero.
        if (c.yesterday > 0)
            sell(at(today().addDays(-1), 11), c.yesterday);
        sell(at(today(), 11), c.today);
        showPage();
        EXPECT_EQ(textOf(QStringLiteral("salesChange")), c.change);
        auto* change = page->findChild<AppLabel*>(QStringLiteral("salesChange"));
        // The label's colour is looked for in its style sheet as "#16a34a" or "#f43f5e", in either
        // letter case.
        EXPECT_NE(change->styleSheet().indexOf(c.color.name(), 0, Qt::CaseInsensitive), -1);
        EXPECT_EQ(card(QStringLiteral("Ventas de hoy"))->caption(),
                  QStringLiteral("1 ventas registradas"));
        closeAllWindows();
    }
}

TEST_F(DashboardPageTest, HeldOrdersTakeTheCatalogueCard) {
    addProduct(QStringLiteral("Arroz"), 40);
    showPage();
    ASSERT_NE(card(QStringLiteral("Productos")), nullptr);
    EXPECT_EQ(card(QStringLiteral("Productos"))->caption(), QStringLiteral("En el catálogo"));
    closeAllWindows();

    // The same company now has an order waiting, and a page opened afresh shows the open orders,
    // worth 2 x 90.
    holdOrder(180);
    showPage();
    DashboardKpiCard* held = card(QStringLiteral("Pedidos abiertos"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->caption(), QStringLiteral("1 sin cobrar"));
    EXPECT_EQ(held->value(), QStringLiteral("L 180.00"));
    tap(held);
    // The whole list is compared, so this also proves that nothing was opened before this tap.
    EXPECT_EQ(moduleCalls, QStringList{QStringLiteral("POS")});
    // No register open: the desk card leads to open one.
    DashboardKpiCard* desk = card(QStringLiteral("Caja"));
    EXPECT_EQ(desk->value(), QStringLiteral("Cerrada"));
    tap(desk);
    EXPECT_EQ(moduleCalls.value(moduleCalls.size() - 1), QStringLiteral("Caja"));
}

TEST_F(DashboardPageTest, LowStockOpensTheRestockDialog) {
    struct Case {
        QList<double> stocks;
        QString subtitle;
    };
    // The minimum is 6 in both cases. Stocks 0, 2 and 3 give one product that is out and two that
    // are below; a stock of 4 gives one below, and the part about empty products is dropped.
    const QList<Case> cases{
        {{0, 2, 3}, QStringLiteral("1 sin existencia y 2 por debajo del mínimo")},
        {{4}, QStringLiteral("1 producto por debajo del mínimo")}};
    for (const Case& c : cases) {
        company.db().execute(QStringLiteral("DELETE FROM products"));
        for (const double stock : c.stocks)
            addProduct(QStringLiteral("Harina ") + QString::number(stock), stock, 6);
        showPage();
        DashboardKpiCard* low = card(QStringLiteral("Stock bajo"));
        ASSERT_NE(low, nullptr);
        EXPECT_TRUE(low->isTappable());
        QString subtitle;
        // The answer is prepared before the tap, because the subtitle is read as soon as the tap
        // returns. The ASSERT inside leaves only this lambda.
        whenDialogOpens([&](AppModalOverlay* dialog) {
            subtitle = visibleTexts(dialog);
            QPushButton* buy = buttonWithText(dialog, QStringLiteral("Ir a comprar"));
            ASSERT_NE(buy, nullptr);
            buy->click();
        });
        tap(low);
        EXPECT_TRUE(subtitle.contains(c.subtitle)) << subtitle.toStdString();
        EXPECT_EQ(moduleCalls.value(moduleCalls.size() - 1), QStringLiteral("Compras"));
        closeAllWindows();
    }
    // Nothing low: the card is inert.
    company.db().execute(QStringLiteral("DELETE FROM products"));
    showPage();
    EXPECT_FALSE(card(QStringLiteral("Stock bajo"))->isTappable());
    EXPECT_EQ(card(QStringLiteral("Stock bajo"))->caption(), QStringLiteral("Todo en orden"));
}

// One batch expired yesterday and one expires in three days, so the banner counts one of each.
TEST_F(DashboardPageTest, ExpiryBannerNamesBothParts) {
    addBatch(QStringLiteral("L-1"), today().addDays(-1));
    addBatch(QStringLiteral("L-2"), today().addDays(3));
    showPage();
    EXPECT_EQ(textOf(QStringLiteral("expiryText")),
              QStringLiteral("Productos: 1 vencido(s) · 1 por vencer"));
    tap(page->findChild<QWidget*>(QStringLiteral("expiryBanner")));
    EXPECT_EQ(moduleCalls.value(moduleCalls.size() - 1), QStringLiteral("Vencimientos"));
    // The activity card speaks of the expired ones alone.
    EXPECT_TRUE(
        textOf(QStringLiteral("activity")).contains(QStringLiteral("1 lote(s) vencido(s)")));
    EXPECT_FALSE(textOf(QStringLiteral("activity")).contains(QStringLiteral("por vencer")));
}

// The month's chart has a bar for each day so far: one on the 1st, against the 7 of the first
// view. With a single day there is nothing to draw a trend from, so no card may show one.
TEST_F(DashboardPageTest, MonthOnTheFirstHasOneBarAndNoTrend) {
    clock.set(at(QDate(2026, 3, 1), 18));
    sell(at(QDate(2026, 3, 1), 9), 120);
    showPage();
    EXPECT_EQ(chartValues(page).size(), 7);
    choosePeriod(page, 2);
    settle();
    EXPECT_EQ(page->state().period(), 0);
    EXPECT_EQ(chartValues(page), QList<double>{120});
    for (DashboardKpiCard* card : page->kpiCards())
        EXPECT_FALSE(card->showsTrend()) << card->title().toStdString();
}

TEST_F(DashboardPageTest, ChoosingTheShownPeriodReadsNothing) {
    showPage();
    // The spy is attached after the page has settled, so the first load is not counted.
    QSignalSpy series(&page->state(), &DashboardPageState::seriesChanged);
    choosePeriod(page, 0);
    // Asked right after the tap, without waiting: a read that had been started would still show as
    // busy here.
    EXPECT_FALSE(page->state().busy());
    EXPECT_EQ(series.count(), 0);
    choosePeriod(page, 1);
    settle();
    EXPECT_EQ(chartValues(page).size(), 30);
}

// Of 200 and 500 sold, the 500 is voided. Card, chart and top products must each say 200, while
// the list of latest sales keeps both, the newer voided one first.
TEST_F(DashboardPageTest, VoidedSaleShowsAnnulledAndCountsNowhere) {
    const qint64 coffee = addProduct(QStringLiteral("Café molido"), 50);
    sell(at(today(), 9), 200, coffee);
    const qint64 voided = sell(at(today(), 10), 500, coffee);
    SaleRepository().voidSale(QStringLiteral("cobrada dos veces"), voided, 1,
                              QStringLiteral("Ana"));
    showPage();
    EXPECT_EQ(card(QStringLiteral("Ventas de hoy"))->value(), QStringLiteral("L 200.00"));
    EXPECT_EQ(card(QStringLiteral("Ventas de hoy"))->caption(),
              QStringLiteral("1 ventas registradas"));
    EXPECT_EQ(chartValues(page).last(), 200);
    EXPECT_EQ(textsOf(QStringLiteral("statusPill")),
              (QStringList{QStringLiteral("Anulada"), QStringLiteral("Completada")}));
    ASSERT_EQ(page->state().data().topProducts.size(), 1);
    EXPECT_EQ(page->state().data().topProducts.first().total, 200);
}

// A company without data still gets one activity line, the one saying all is up to date, and three
// empty lines in place of lists. The expiry banner and the findings strip are not created at all,
// hence the checks for null rather than for hidden widgets.
TEST_F(DashboardPageTest, EmptyCompanyIsAllUpToDate) {
    showPage();
    EXPECT_TRUE(textOf(QStringLiteral("activity")).contains(QStringLiteral("Todo al día")));
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("activityItem")).size(), 1);
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("expiryBanner")), nullptr);
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("findingsStrip")), nullptr);
    EXPECT_EQ(textsOf(QStringLiteral("emptyLine")).size(), 3);
}

TEST_F(DashboardPageTest, FirstLoadFailureOffersRetry) {
    // Built by hand instead of through showPage(): the failing routine has to be in place before
    // the page is shown and starts its first read.
    page = new DashboardPage([this](const QString& module) { moduleCalls << module; });
    bool failing = true;
    page->state().setRoutineForTesting(
        [&failing](AppExec& db, int days, const QDateTime& now) -> DashboardData {
            if (failing)
                throw std::runtime_error("sin conexión");
            return DashboardLoad::figures(db, days, now);
        });
    host = showHost(page, 1366, 900);
    // Waits for the retry button itself, the sign that the first read has failed. With no earlier
    // figures to keep, there are no cards.
    ASSERT_TRUE(waitUntil([this] { return page->retryButton()->isVisibleTo(page); }));
    EXPECT_FALSE(page->showsSpinner());
    EXPECT_TRUE(page->kpiCards().isEmpty());
    failing = false;
    page->retryButton()->click();
    settle();
    EXPECT_EQ(page->kpiCards().size(), 4);

    // Later failures keep the figures and say so in a toast.
    failing = true;
    page->reload();
    // The reload has failed once its toast appears; only then does it mean something that the four
    // cards are still there.
    ASSERT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
    EXPECT_EQ(page->kpiCards().size(), 4);
}

TEST_P(DashboardPageOnBoth, ShowsTheBusyDay) {
    seedBusy();
    holdOrder(90);
    showPage();
    // The two sales of today, 300 and 245.50. Those of the six days before go to the chart only.
    EXPECT_EQ(card(QStringLiteral("Ventas de hoy"))->value(), QStringLiteral("L 545.50"));
    EXPECT_EQ(card(QStringLiteral("Caja"))->caption(), QStringLiteral("Efectivo esperado"));
    // Azúcar has 2 of a minimum of 10 and Sal has 0 of 5. Arroz has no minimum of its own and its
    // 80 are plenty.
    EXPECT_EQ(card(QStringLiteral("Stock bajo"))->value(), QStringLiteral("2"));
    EXPECT_EQ(chartValues(page).size(), 7);
    const QString activity = textOf(QStringLiteral("activity"));
    EXPECT_TRUE(activity.contains(QStringLiteral("Apertura de caja")));
    EXPECT_TRUE(activity.contains(QStringLiteral("2 producto(s) por reponer")));
    EXPECT_EQ(page->state().data().topStock.first().name, QStringLiteral("Café molido"));
}

// Instantiates the whole suite, so it also serves the TEST_P that the returns tests add to it when
// both are linked into one program.
INSTANTIATE_ON_BOTH_EXECUTORS(DashboardPageOnBoth);

TEST_F(DashboardPageTest, PullingDownReadsTheFiguresAgain) {
    showPage();
    EXPECT_EQ(card(QStringLiteral("Ventas de hoy"))->value(), QStringLiteral("L 0.00"));
    // Sold after the page has read its figures, so the card stays at 0.00 until something makes it
    // read again.
    sell(at(today(), 17), 80);
    QWidget* column = page->findChild<QWidget*>(QStringLiteral("kpiRow"))->parentWidget();
    // Climbs from the row of cards to the widget that sits directly in the scroll area's viewport,
    // which is the one that gets the press and the release.
    while (column->parentWidget() &&
           column->parentWidget()->objectName() != "qt_scrollarea_viewport")
        column = column->parentWidget();
    struct Case {
        int drag;
        QString value;
    };
    // A short drag is a tap; a pull of the page's distance reloads.
    for (const Case& c : {Case{20, "L 0.00"}, Case{DashboardPage::kPullDistance + 10, "L 80.00"}}) {
        // Both cases run on the same page, the short drag first: it must leave 0.00 in place, and
        // the pull ten pixels past the distance must then bring 80.00.
        QTest::mousePress(column, Qt::LeftButton, {}, QPoint(300, 10));
        QTest::mouseRelease(column, Qt::LeftButton, {}, QPoint(300, 10 + c.drag));
        settle();
        EXPECT_EQ(card(QStringLiteral("Ventas de hoy"))->value(), c.value) << c.drag;
    }
}

TEST_F(DashboardPageTest, PeriodChangesEndOnTheNewestChoice) {
    showPage();
    // Atomic because the test changes it while the routine, which may be running on another
    // thread, reads it.
    std::atomic<bool> failing = true;
    page->state().setSeriesRoutineForTesting(
        [&failing](AppExec& db, int days, const QDate& day) -> QList<DayTotal> {
            // Only the 30-day read is slow, so a month chosen right after it finishes first.
            if (days == 30)
                QThread::msleep(300);
            if (failing)
                throw std::runtime_error("sin conexión");
            return DashboardLoad::series(db, days, day);
        });
    // A failed change puts the selector back on the days shown.
    choosePeriod(page, 1);
    ASSERT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
    settle();
    // The period, the bars and the selector must all be back at 7, or the toggle would name days
    // that the chart does not show.
    EXPECT_EQ(page->state().period(), 7);
    EXPECT_EQ(chartValues(page).size(), 7);
    auto* toggle = page->findChild<AppSegmented*>(QStringLiteral("periodToggle"));
    EXPECT_EQ(toggle->current().toInt(), 7);

    // A slow choice overtaken by a later one does not replace it.
    failing = false;
    // The 30 days are asked for first and answer last; the month is the newest choice and has to
    // win.
    choosePeriod(page, 1);
    choosePeriod(page, 2);
    settle();
    // The slow read takes 300 ms, so after 400 its answer has had time to arrive. The second
    // settle() lets the page handle it; had it been accepted, the period would now be 30.
    QThread::msleep(400);
    settle();
    EXPECT_EQ(page->state().period(), 0);
    // The month up to today, 10 March, has 10 bars.
    EXPECT_EQ(chartValues(page).size(), today().day());
}

TEST_F(DashboardPageTest, ARestaurantCountsItsMenu) {
    // The kind is saved before the page is built, so the cards are made for a restaurant from the
    // start.
    BusinessKind::save(BusinessKind::byKey(QStringLiteral("restaurante")));
    addProduct(QStringLiteral("Baleada"), 0);
    showPage();
    DashboardKpiCard* menu = card(QStringLiteral("Menú"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->caption(), QStringLiteral("En el menú"));
    // The dish has a stock of 0 and still counts: the card tells how many products there are, not
    // how many are in stock.
    EXPECT_EQ(menu->value(), QStringLiteral("1"));
    tap(menu);
    EXPECT_EQ(moduleCalls, QStringList{QStringLiteral("Productos")});
}

// The product keeps its own minimum at 0, so the general threshold decides. The 4 in stock are
// under 5, and the dialog's last lines name that threshold as "General" with its value.
TEST_F(DashboardPageTest, AProductWithoutMinimumShowsTheGlobalThreshold) {
    addProduct(QStringLiteral("Harina"), 4);  // under the threshold of 5
    showPage();
    QString texts;
    QStringList pills;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        texts = visibleTexts(dialog);
        for (const AppPill* pill : dialog->findChildren<AppPill*>())
            pills << pill->text();
        // Cancelling closes the dialog without opening the purchases, so moduleCalls stays empty.
        buttonWithText(dialog, QStringLiteral("Cancelar"))->click();
    });
    tap(card(QStringLiteral("Stock bajo")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Harina"))) << texts.toStdString();
    EXPECT_TRUE(texts.endsWith(QStringLiteral("General\n5"))) << texts.toStdString();
    EXPECT_EQ(pills, QStringList{QStringLiteral("4 Unidad")});
    EXPECT_TRUE(moduleCalls.isEmpty()) << "Cancelar only closes";
}

// A business starts at an ISV rate of 0: while it is 0 and the month sold
// something, "Inicio" says so once and leads to "Config". A sale of last month
// alone, or a rate of 15, says nothing.
TEST_F(DashboardPageTest, TheMonthsSalesAtARateOfZeroSaySoAndLeadToConfig) {
    const QString sentence = IsvRateNotice::sentence();
    const struct {
        const char* label;
        double rate;
        std::optional<QDateTime> sale;
        bool told;
    } cases[] = {
        {"rate 0 without sales", 0, std::nullopt, false},
        {"rate 0, sold last month only", 0, at(today().addMonths(-1), 10), false},
        {"rate 0, sold today", 0, at(today(), 9), true},
        {"rate 15 with those sales", 15, std::nullopt, false},
    };
    // The cases build on one another and their order matters: sales stay in the company, so last
    // month's has to be tried before today's, and the last case relies on today's sale, changing
    // only the rate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        company.db().update(QStringLiteral("business"), {{QStringLiteral("tax_rate"), c.rate}},
                            QStringLiteral("id = 1"));
        if (c.sale)
            sell(*c.sale, 150);
        closeAllWindows();
        // Cleared for each case, since the tap below is checked against the whole list.
        moduleCalls.clear();
        showPage();
        auto* notice = page->findChild<QWidget*>(QStringLiteral("isvRateNotice"));
        EXPECT_EQ(notice != nullptr, c.told);
        EXPECT_EQ(visibleTexts(page).count(sentence), c.told ? 1 : 0);
        if (notice) {
            tap(notice->findChild<QPushButton*>(QStringLiteral("isvRateSettings")));
            EXPECT_EQ(moduleCalls, QStringList{"Config"});
        }
    }
}
