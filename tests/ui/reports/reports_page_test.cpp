/*
 * Drives the reports page through its own controls (range chips, tabs, chart switch, calendar)
 * against a temporary company, then checks the figures, tabs and texts it ends up showing. A
 * typical test seeds a day of sales, shows the page, clicks, lets the background load finish and
 * reads the widgets back. Some tests swap the load routine held by the page state, to record its
 * SQL, slow it down or alter its result, and others rename a table so that a read fails. Many
 * expected amounts come from the one seeded day, so changing that seed shifts numbers across many
 * tests.
 */
#include "reports_page_fixture.h"

#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "core/module_notifiers.h"
#include "data/settings/business_kind.h"
#include "db/app_exec.h"
#include "support/recording_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/reports/report_load.h"
#include "ui/reports/report_summary_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/charts/day_bar_chart.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_chip.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/inputs/app_tab_row.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shell/home_shell.h"

#include <QCalendarWidget>
#include <QMainWindow>
#include <QMutex>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Finds the pills by their object name, so a pill renamed in the view drops out silently and shows
// up as a shorter list in the comparison.
QStringList statusPills(QWidget* within) {
    QStringList texts;
    for (AppPill* pill : within->findChildren<AppPill*>(QStringLiteral("saleStatus")))
        texts << pill->text();
    return texts;
}

}  // namespace

TEST_P(ReportsPageOnBoth, OpensOnThisMonthWithTheDaysFigures) {
    seedDay();
    showPage();
    EXPECT_TRUE(page->rangeChip(ReportRange::mes)->isIncluded());
    EXPECT_EQ(page->state().from(), QDate(2026, 3, 1));
    EXPECT_EQ(page->state().to(), today());
    EXPECT_EQ(periodText(), QStringLiteral("1 de mar, 2026 — 10 de mar, 2026"));
    // Must stop the test on null, because the lines below read through this pointer.
    ASSERT_NE(page->summaryView(), nullptr);
    const QStringList shown = figures();
    ASSERT_EQ(shown.size(), 9) << shown.join(u'\n').toStdString();  // with the tips card
    EXPECT_TRUE(figureOf("Ventas brutas").endsWith("L 723.50"))
        << figureOf("Ventas brutas").toStdString();
    EXPECT_TRUE(figureOf("Ventas brutas").contains("3 venta(s)"));
    EXPECT_TRUE(figureOf("Ventas netas").endsWith("L 701.00"));
    EXPECT_TRUE(figureOf("Ventas netas").contains("100%"));  // nothing the period before
    // The margin is taken over income without ISV: 372.50 / 612.50 = 60.8%. Over the 701.00 of net
    // sales it would read 53.1%.
    EXPECT_EQ(figureOf("Utilidad bruta"), "Utilidad bruta, Margen: 60.8%: L 372.50");
    EXPECT_TRUE(figureOf("Propinas cobradas").endsWith("L 10.00"));

    // The voided sale is among the latest, as such, and leaves the chart; the
    // sale whose B came back says so.
    EXPECT_EQ(statusPills(page->summaryView()->recentCard()),
              (QStringList{"Completada", "Anulada", "Crédito", "Con devolución"}));
    const DayBarChart* chart = page->summaryView()->chart();
    ASSERT_EQ(chart->values().size(), 7);
    EXPECT_DOUBLE_EQ(chart->values().last(), 701)
        << "the day's net sales, as \"Ventas netas\": no voided sale, tip or return";
    // "Mar" is the weekday here (martes), not the month: 10 March 2026 is a Tuesday, just as the
    // 13th reads "Vie 13" in the chart switch test.
    EXPECT_EQ(chart->labels().last(), "Mar 10");
}

// The lines chain: 723.50 − 22.50 = 701.00, − 88.50 of ISV = 612.50, − 240.00 of cost = 372.50, −
// 100.00 of rent = 272.50. The minus sign is the typographic one followed by a space, so a plain
// hyphen would not match.
TEST_P(ReportsPageOnBoth, TheStatementWalksFromSalesToTheNetProfit) {
    seedDay();
    addExpense(today(), 100, QStringLiteral("Renta"));
    showPage();
    clickTab(QStringLiteral("ganancias"));
    EXPECT_EQ(statementLines(page->view()),
              (QStringList{
                  "Ventas brutas | L 723.50", "Devoluciones | − L 22.50", "Ventas netas | L 701.00",
                  "ISV cobrado (no es ingreso) | Se le entrega al SAR | − L 88.50",
                  "Ingreso del negocio | L 612.50",
                  "Costo de venta | Lo que costó la mercadería vendida | − L 240.00",
                  "Utilidad bruta | L 372.50",
                  "Gastos operativos | Planilla, renta, servicios básicos… | − L 100.00"}));
    // 272.50 / 612.50 = 44.5%, over the same income without ISV as the gross margin.
    EXPECT_EQ(figureOf("Utilidad neta"), "Utilidad neta, Margen 44.5%: L 272.50");
    EXPECT_EQ(page->view()->findChild<AppLabel*>("netAmount")->fullText(), "L 272.50");
}

TEST_F(ReportsPageTest, ALossAndAPeriodWithoutExpensesReadAsSuch) {
    addExpense(today(), 250, QStringLiteral("Renta"));
    showPage();
    clickTab(QStringLiteral("ganancias"));
    // A loss is told by its label, so the amount carries no minus sign. With no sales there is no
    // income to divide by, and the margin reads 0.0%.
    EXPECT_EQ(figureOf("Pérdida neta"), "Pérdida neta, Margen 0.0%: L 250.00");
    EXPECT_TRUE(visibleTexts(page->view()).contains("Pérdida del período"));
    EXPECT_EQ(statementLines(page->view()).first(), "Ventas brutas | L 0.00");
    // Yesterday has neither sales nor expenses. A net of exactly zero takes the profit wording,
    // not the loss one, and the expenses line stays in the statement at L 0.00.
    clickChip(ReportRange::ayer);
    clickTab(QStringLiteral("ganancias"));
    const QString texts = visibleTexts(page->view());
    EXPECT_TRUE(texts.contains("Utilidad neta del período"));
    EXPECT_TRUE(texts.contains("No hay gastos registrados en este período."));
    EXPECT_TRUE(statementLines(page->view())
                    .contains("Gastos operativos | Planilla, renta, "
                              "servicios básicos… | L 0.00"));
}

TEST_P(ReportsPageOnBoth, ChoosingATabQueriesNothing) {
    seedDay();
    showPage();
    // Emptying the tables behind the page's back makes a fresh query visible: had a tab read
    // again, the summary would come back at zero instead of 723.50.
    company.db().execute(QStringLiteral("DELETE FROM sale_items"));
    company.db().execute(QStringLiteral("DELETE FROM sales"));
    for (const QString key : {"productos", "vendedores", "resumen"}) {
        clickTab(key);
        EXPECT_FALSE(page->state().loadBusy());
    }
    EXPECT_TRUE(figureOf("Ventas brutas").endsWith("L 723.50"));
}

TEST_F(ReportsPageTest, PresetsCountFromToday) {
    // The rows sit on the borders. Weeks start on Monday, so Monday 9 March gives a single day and
    // Sunday 15 March reaches back to the 9th. From 1 January 2027, last month and yesterday both
    // fall in 2026, while last month seen from March ends on 28 February.
    const struct {
        QDate today;
        ReportRange range;
        QDate from, to;
    } cases[] = {
        {QDate(2027, 1, 1), ReportRange::mesPasado, QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {QDate(2026, 3, 10), ReportRange::mesPasado, QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {QDate(2026, 3, 9), ReportRange::semana, QDate(2026, 3, 9), QDate(2026, 3, 9)},
        {QDate(2026, 3, 15), ReportRange::semana, QDate(2026, 3, 9), QDate(2026, 3, 15)},
        {QDate(2026, 3, 1), ReportRange::mes, QDate(2026, 3, 1), QDate(2026, 3, 1)},
        {QDate(2027, 1, 1), ReportRange::anio, QDate(2027, 1, 1), QDate(2027, 1, 1)},
        {QDate(2027, 1, 1), ReportRange::ayer, QDate(2026, 12, 31), QDate(2026, 12, 31)},
        {QDate(2026, 3, 10), ReportRange::hoy, QDate(2026, 3, 10), QDate(2026, 3, 10)},
    };
    for (const auto& c : cases) {
        // The day is passed in rather than taken from the clock, so the cases need neither a page
        // nor a clock change.
        const auto [from, to] = ReportsPageState::presetDays(c.range, c.today);
        EXPECT_EQ(from, c.from) << c.today.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.today.toString().toStdString();
    }
    // A custom range has no preset days; an invalid date tells the caller so.
    EXPECT_FALSE(ReportsPageState::presetDays(ReportRange::personalizado, today()).first.isValid());
}

TEST_F(ReportsPageTest, TheHeaderWritesOneDateForOneDay) {
    clock.set(at(QDate(2026, 3, 9), 10));  // a Monday
    showPage();
    clickChip(ReportRange::semana);
    EXPECT_EQ(periodText(), "9 de mar, 2026");
    EXPECT_EQ(page->state().fromTs(), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    // Both ends belong to the range: it closes on the last millisecond of the day, so a sale at
    // 23:59:59 still counts.
    EXPECT_EQ(page->state().toTs(), QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59, 999)));
    // The clock moves while the page is open. The chip has to count from the day of the click,
    // which makes last month December 2026 and not February.
    clock.set(at(QDate(2027, 1, 1), 10));
    clickChip(ReportRange::mesPasado);
    EXPECT_EQ(periodText(), "1 de dic, 2026 — 31 de dic, 2026");
    EXPECT_TRUE(page->rangeChip(ReportRange::mesPasado)->isIncluded());
    EXPECT_FALSE(page->rangeChip(ReportRange::mes)->isIncluded());
}

// The previous period matches in number of days, not in month: 1 to 16 March is 16 days, so it is
// compared with 13 to 28 February. It ends the day before the range starts, without gap or
// overlap.
TEST_F(ReportsPageTest, APreviousPeriodHasAsManyCalendarDays) {
    const struct {
        QDate from, to, previousFrom, previousTo;
    } cases[] = {
        {QDate(2026, 3, 10), QDate(2026, 3, 10), QDate(2026, 3, 9), QDate(2026, 3, 9)},
        {QDate(2026, 3, 1), QDate(2026, 3, 16), QDate(2026, 2, 13), QDate(2026, 2, 28)},
        {QDate(2026, 1, 1), QDate(2026, 1, 31), QDate(2025, 12, 1), QDate(2025, 12, 31)},
    };
    for (const auto& c : cases) {
        const auto [from, to] = ReportLoad::previousPeriod(QDateTime(c.from, QTime(0, 0)),
                                                           QDateTime(c.to, QTime(23, 59, 59, 999)));
        EXPECT_EQ(from, QDateTime(c.previousFrom, QTime(0, 0)));
        EXPECT_EQ(to, QDateTime(c.previousTo, QTime(23, 59, 59, 999)));
    }
}

TEST_P(ReportsPageOnBoth, ShortagesAreReadOnlyWithTransfersOnAndTheTabFollows) {
    setShortagesModule(true);
    QMutex mutex;
    QStringList reads;
    showPage();
    // Installed after the page's first load, so that load is not recorded. The routine runs off
    // the UI thread, hence the mutex around the list that the test reads; both are locals and must
    // outlive the loads.
    page->state().setRoutineForTesting([&](AppExec& db, const ReportQuery& query) {
        RecordingExec recording(db);
        ReportData data = ReportLoad::run(recording, query);
        const QMutexLocker lock(&mutex);
        // Cleared on each run, so the list holds the statements of the latest load and nothing
        // from the one before.
        reads.clear();
        for (const RecordingExec::Read& read : recording.reads)
            reads << read.sql;
        return data;
    });
    clickChip(ReportRange::mes);
    // Looks for "transfer" anywhere in the SQL, in either case, so a renamed table would make the
    // positive check fail rather than pass unnoticed.
    const auto readTransfers = [&] {
        const QMutexLocker lock(&mutex);
        return !reads.filter("transfer", Qt::CaseInsensitive).isEmpty();
    };
    EXPECT_TRUE(readTransfers());
    ASSERT_EQ(page->state().tabs().last().key, "faltantes");
    clickTab(QStringLiteral("faltantes"));
    EXPECT_EQ(page->state().shownKey(), "faltantes");

    // The tab list changes with the next load, not with the setting, so the chip is clicked again
    // before checking.
    setShortagesModule(false);
    clickChip(ReportRange::mes);
    EXPECT_FALSE(readTransfers());
    EXPECT_EQ(page->state().shownKey(), "promociones");
    EXPECT_EQ(page->tabButtons().size(), 17);
    // The chosen index was 17, now past the end of 17 tabs, so the state falls back to 16, the
    // last one.
    EXPECT_EQ(page->state().shownTab(), 16);
    // A key the list no longer offers leaves the choice alone.
    const int chosen = page->state().tab();
    EXPECT_FALSE(page->state().selectTab(QStringLiteral("faltantes")));
    EXPECT_EQ(page->state().tab(), chosen);
    EXPECT_TRUE(page->state().selectTab(QStringLiteral("gastos")));
    EXPECT_EQ(page->state().shownKey(), "gastos");
}

TEST_F(ReportsPageTest, AFailedLoadKeepsTheFiguresAndSaysWhy) {
    seedDay();
    showPage();
    // The load reads the expenses too, so renaming their table makes it fail as a whole.
    company.db().execute(QStringLiteral("ALTER TABLE expenses RENAME TO expenses_gone"));
    clickChip(ReportRange::anio);
    EXPECT_FALSE(newestToast().isEmpty());
    EXPECT_FALSE(page->spinner()->isVisible());
    ASSERT_NE(page->summaryView(), nullptr);
    EXPECT_TRUE(figureOf("Ventas brutas").endsWith("L 723.50"));
    company.db().execute(QStringLiteral("ALTER TABLE expenses_gone RENAME TO expenses"));
}

// The second click comes before the first load has been waited for. Both orders are tried because
// the days differ (723.50 against 0.00): a late result overwriting the newer choice would show in
// one of them.
TEST_P(ReportsPageOnBoth, TheLaterOfTwoQuickChipsIsShown) {
    seedDay();
    showPage();
    click(page->rangeChip(ReportRange::ayer));
    click(page->rangeChip(ReportRange::hoy));
    settle();
    EXPECT_EQ(periodText(), "10 de mar, 2026");
    EXPECT_TRUE(figureOf("Ventas brutas").endsWith("L 723.50"));
    click(page->rangeChip(ReportRange::hoy));
    click(page->rangeChip(ReportRange::ayer));
    settle();
    EXPECT_EQ(periodText(), "9 de mar, 2026");
    EXPECT_TRUE(figureOf("Ventas brutas").endsWith("L 0.00"));
}

TEST_F(ReportsPageTest, TheUiThreadKeepsBeatingWhileASlowLoadRuns) {
    showPage();
    page->state().setRoutineForTesting([](AppExec& db, const ReportQuery& query) {
        // Sleeps inside the routine: run on the UI thread, it would stop the timer below for the
        // whole 400 ms.
        QThread::msleep(400);
        return ReportLoad::run(db, query);
    });
    // Declared before the timer that counts into it, so the timer is destroyed first.
    int beats = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&beats] { ++beats; });
    beat.start(10);
    click(page->rangeChip(ReportRange::anio));
    EXPECT_TRUE(page->spinner()->isVisible());
    clickTab(QStringLiteral("gastos"));  // the tabs stay usable: the spinner stays
    EXPECT_TRUE(page->spinner()->isVisible());
    // There is no view while the load runs; the tab click records a choice, which the load then
    // opens.
    EXPECT_EQ(page->view(), nullptr);
    settle();
    // 400 ms at a beat per 10 ms gives about 40, so asking for more than 15 leaves room for a slow
    // machine while still catching a blocked thread.
    EXPECT_GT(beats, 15);
    EXPECT_FALSE(page->spinner()->isVisible());
    EXPECT_NE(page->view(), nullptr);
    EXPECT_EQ(page->state().shownKey(), "gastos");
}

// Three days after the sales, segment 2 shows the month so far (1 to 13 March, 13 bars), segment 1
// thirty days and segment 0 seven. Today is the last bar of the three.
TEST_P(ReportsPageOnBoth, TheChartSwitchReadsOnlyTheDays) {
    seedDay();
    clock.set(at(QDate(2026, 3, 13), 18));
    showPage();
    // Held across the loop, so a chart read has to leave the switch itself in place.
    AppSegmented* chartSwitch = page->summaryView()->chartSwitch();
    const struct {
        int segment;
        qsizetype bars;
        QString last;
    } cases[] = {{2, 13, "Hoy"}, {1, 30, "Hoy"}, {0, 7, "Vie 13"}};
    for (const auto& c : cases) {
        click(chartSwitch->segments().at(c.segment));
        settle();
        const DayBarChart* chart = page->summaryView()->chart();
        ASSERT_EQ(chart->values().size(), c.bars);
        EXPECT_EQ(chart->labels().last(), c.last);
        // The seeded 10 March lies three bars before the last one: index 9 of 13, 26 of 30 and 3
        // of 7.
        EXPECT_DOUBLE_EQ(chart->values().at(c.bars - 4), 701) << "the seeded day net";
    }
    // On the first of the month the month so far is a single bar, not an empty chart.
    clock.set(at(QDate(2026, 3, 1), 18));
    click(chartSwitch->segments().at(2));
    settle();
    EXPECT_EQ(page->summaryView()->chart()->values().size(), 1);
}

TEST_F(ReportsPageTest, AFailedChartReadPutsTheSwitchBack) {
    showPage();
    company.db().execute(QStringLiteral("ALTER TABLE sales RENAME TO sales_gone"));
    click(page->summaryView()->chartSwitch()->segments().at(1));
    settle();
    EXPECT_FALSE(newestToast().isEmpty());
    // The period goes back along with the switch; if one moved without the other, the selected
    // segment would no longer describe the bars shown.
    EXPECT_EQ(page->state().chartPeriod(), 7);
    EXPECT_EQ(page->summaryView()->chartSwitch()->current().toInt(), 7);
    EXPECT_EQ(page->summaryView()->chart()->values().size(), 7);
    company.db().execute(QStringLiteral("ALTER TABLE sales_gone RENAME TO sales"));
}

TEST_F(ReportsPageTest, ShowingTheModuleAgainReloadsTheStoredRange) {
    showPage();
    // Armed before the click that opens the dialog, since the click waits on the dialog's outcome.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* calendar = overlay->findChild<QCalendarWidget*>();
        EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
        EXPECT_EQ(calendar->maximumDate(), today());
        // The same day picked twice, as start and as end, makes a range of one day, and the header
        // then writes one date.
        Q_EMIT calendar->clicked(QDate(2026, 2, 3));
        Q_EMIT calendar->clicked(QDate(2026, 2, 3));
        // The cast is unchecked: it relies on the range chooser being an AppDialog.
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    clickChip(ReportRange::personalizado);
    EXPECT_EQ(periodText(), "3 de feb, 2026");
    EXPECT_TRUE(page->rangeChip(ReportRange::personalizado)->isIncluded());
    // Dismissing the dialog must leave the earlier custom range as it was.
    whenDialogOpens([](AppModalOverlay* overlay) { overlay->reject(); });
    clickChip(ReportRange::personalizado);
    EXPECT_EQ(periodText(), "3 de feb, 2026");

    seedDay();
    // With the clock moved on, a range counted again from today would differ from the stored 3
    // February.
    clock.set(at(today().addDays(3), 9));
    kActiveModule().set(QStringLiteral("Caja"));
    kActiveModule().set(ReportsPageState::kModuleLabel);
    EXPECT_TRUE(page->state().loading());
    settle();
    EXPECT_EQ(periodText(), "3 de feb, 2026");
    // The active module is not part of the fixture, so it is put back by hand before the next
    // test.
    kActiveModule().set(QString());
}

TEST_F(ReportsPageTest, ProductsAndSellersRankTheSales) {
    seedDay();
    showPage();
    clickTab(QStringLiteral("productos"));
    QString texts = visibleTexts(page->view());
    EXPECT_TRUE(texts.contains("3 productos · ordenado por monto vendido")) << texts.toStdString();
    EXPECT_TRUE(texts.contains("Total vendido"));
    clickTab(QStringLiteral("vendedores"));
    // The seeded sales have no seller, so they gather under one "Sin asignar" entry, whose
    // initials are SA.
    const auto initials = page->view()->findChildren<AppLabel*>("sellerInitials");
    ASSERT_EQ(initials.size(), 1);
    EXPECT_EQ(initials.first()->fullText(), "SA");
    EXPECT_TRUE(figureOf("Mejor vendedor").endsWith("Sin asignar"));
    // 635.00 sold without ISV, discount or tip, less the 22.50 of an exempt return.
    EXPECT_TRUE(figureOf("Vendido sin ISV").endsWith("L 612.50"))
        << figureOf("Vendido sin ISV").toStdString();
    EXPECT_TRUE(visibleTexts(page->view()).contains("lo mismo sobre lo que se pagan las comisiones"));
    clickTab(QStringLiteral("categorias"));
    EXPECT_TRUE(visibleTexts(page->view()).contains("Ventas por categoría"));
}

// Runs the TEST_P cases of this suite once per executor. The returns tests add cases to the same
// suite without instantiating it themselves, so they depend on this line being linked in.
INSTANTIATE_ON_BOTH_EXECUTORS(ReportsPageOnBoth);

TEST_F(ReportsPageTest, TheShellOpensItOnTheModuleInformes) {
    seedDay();
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
    auto* shell = new HomeShell([] {});
    // Owns the window for the length of the test, so the shell is gone before the fixture is torn
    // down.
    const std::unique_ptr<QMainWindow> window(showInMainWindow(shell, 1366, 768));
    shell->goTo(ReportsPageState::kModuleLabel);
    ReportsPage* shown = nullptr;
    // The shell builds the page itself, so it is looked up again on each poll until it is visible
    // and neither loading nor busy.
    ASSERT_TRUE(waitUntil([&] {
        shown = shell->findChild<ReportsPage*>();
        return shown && shown->isVisible() && !shown->state().loading() &&
               !shown->state().loadBusy();
    }));
    // The fixture's helpers read through this member, so it has to point at the shell's page
    // before periodText and figureOf are used.
    page = shown;
    settleLayouts();
    EXPECT_EQ(periodText(), QStringLiteral("1 de mar, 2026 — 10 de mar, 2026"));
    EXPECT_TRUE(figureOf("Ventas brutas").endsWith("L 723.50"));
    AuthService::instance().logout();
}

TEST_F(ReportsPageTest, TheIngredientsTabComesLastAndIsNamedAfterTheShop) {
    setShortagesModule(true);
    showPage();
    bool ingredients = true;
    // The flag is captured by reference and read during a load, so it may change only between
    // loads, as it does further down.
    page->state().setRoutineForTesting([&ingredients](AppExec& db, const ReportQuery& query) {
        ReportData data = ReportLoad::run(db, query);
        data.showIngredients = ingredients;
        return data;
    });
    // Both calls to all() must refer to the same container, or the iterators could not be
    // compared. The check that follows guards the dereference of dishes in the table.
    const auto dishes =
        std::find_if(BusinessKind::all().cbegin(), BusinessKind::all().cend(),
                     [](const BusinessKind& kind) { return kind.shop.item == "plato"; });
    ASSERT_NE(dishes, BusinessKind::all().cend());
    const struct {
        QString kind;
        QString label;
    } cases[] = {{QStringLiteral("general"), QStringLiteral("Consumo de componentes")},
                 {dishes->key, QStringLiteral("Consumo de ingredientes")}};
    for (const auto& c : cases) {
        // Saved before the reload, because the label is expected to follow the kind of shop in
        // force when the range is loaded.
        BusinessKind::save(BusinessKind::byKey(c.kind));
        clickChip(ReportRange::mes);
        const QList<ReportTab> tabs = page->state().tabs();
        ASSERT_EQ(tabs.size(), 19);
        EXPECT_EQ(tabs.at(17).key, "faltantes");
        EXPECT_EQ(tabs.at(18).key, "insumos");
        EXPECT_EQ(tabs.at(18).label, c.label);
    }
    // Chooses index 18, the last of 19. Without ingredients 18 tabs remain, so the shown one
    // becomes index 17, the shortages.
    clickTab(QStringLiteral("insumos"));
    ingredients = false;
    clickChip(ReportRange::mes);
    EXPECT_EQ(page->state().shownKey(), "faltantes");  // the index past the end shows the last
    EXPECT_EQ(page->tabButtons().size(), 18);
}

// Width decides two things: 1366 gives four cards a row with the chart beside the payments, 1024
// gives two and 600 one, both with the chart on a row of its own.
TEST_F(ReportsPageTest, TheSummaryArrangesItsCardsForTheWidth) {
    const struct {
        int window;
        int perRow;
        bool beside;
    } cases[] = {{1366, 4, true}, {1024, 2, false}, {600, 1, false}};
    for (const auto& c : cases) {
        showPage(c.window, 768);
        EXPECT_EQ(page->summaryView()->cards()->perRow(), c.perRow) << c.window;
        EXPECT_EQ(page->summaryView()->chartBesidePayments(), c.beside) << c.window;
        closeAllWindows();
    }
}

// A tab that makes the page scroll must not move the others in their row:
// the bar taking its room would wrap the row anew under the pointer.
TEST_F(ReportsPageTest, TheTabsStayPutWhenThePageStartsToScroll) {
    seedDay();
    showPage(1366, 6000);
    // Geometry is relative to the parent widget, so these positions tell how the row wraps,
    // whatever the window's place on screen.
    const auto places = [this] {
        QList<QRect> rects;
        for (const AppTabButton* tab : page->tabButtons())
            rects << tab->geometry();
        return rects;
    };
    // Steps of 4 px try 191 widths, since a row wraps anew only near certain widths and a few
    // samples could miss them. At 6000 px high the page fits; at 500 it has to scroll.
    for (int width = 640; width <= 1400; width += 4) {
        host->resize(width, 6000);
        settleLayouts();
        const QList<QRect> unscrolled = places();
        host->resize(width, 500);
        settleLayouts();
        // Without a visible scroll bar the comparison below would prove nothing. Searching direct
        // children only picks the page's own scroll area, not one nested in a tab.
        ASSERT_TRUE(page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)->verticalScrollBar()->isVisible()) << width;
        ASSERT_EQ(places(), unscrolled) << width << " px wide";
    }
}
