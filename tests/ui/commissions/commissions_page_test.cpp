/*
 * Checks what the commissions page shows and allows: the range it settles, the rows, tiles and
 * total, and when saving is enabled, through loading, empty and failed states. Tests put sales
 * into a temporary company, show the page and read it back through the fixture's helpers. The
 * clock stands at 31 May 2024, 10:00, so the opening range is May. The TEST_P cases run on both
 * executors, so their expectations have to hold for each.
 */
#include "commissions_page_fixture.h"

#include "core/module_notifiers.h"
#include "core/money.h"
#include "data/models/return_item.h"
#include "data/models/sale.h"
#include "data/models/sale_return.h"
#include "data/reports/report_repository.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "db/sqlite_db.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/commissions/commissions_page.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QProgressBar>
#include <QPushButton>

namespace {

// Shared so that the tests expecting this title to be absent look for the same text that the empty
// page is shown to display.
const QString kEmptyTitle = QStringLiteral("Nadie gana comisión todavía");

}  // namespace

TEST_F(CommissionsPageTest, OpensOnTheMonthUpToTheLastMomentOfToday) {
    const qint64 ana = seller(QStringLiteral("Ana"), 10);
    // The amounts are powers of ten, so the sum tells which sales got in. 100 and 10 sit on the
    // first and last millisecond of the range and give 110; the 1000 is one millisecond too early.
    // The sale of 10 is later than the stopped clock, which shows that the range runs to the end
    // of the day and not to the current time.
    sell(ana, {{100}}, QStringLiteral("2024-05-01T00:00:00.000"));
    sell(ana, {{10}}, QStringLiteral("2024-05-31T23:59:59.999"));
    sell(ana, {{1000}}, QStringLiteral("2024-04-30T23:59:59.999"));
    showPage();
    EXPECT_EQ(page->rangeButton()->text(), QStringLiteral("01/05/2024 \u2014 31/05/2024"));
    EXPECT_EQ(page->from(), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    EXPECT_EQ(page->to(), QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59, 999)));
    EXPECT_EQ(cell(QStringLiteral("Ana"), QStringLiteral("Ventas")).text, QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("Ana"), QStringLiteral("Vendido sin ISV")).text,
              QStringLiteral("L 110.00"));
}

TEST_F(CommissionsPageTest, ShowsEachSellerHighestCommissionFirstWithTheTotal) {
    const qint64 box = product(200);
    const qint64 caja = seller(QStringLiteral("Caja 1; tarde"), 2.5);
    sell(caja, {{1150, 150, 3, 1, box}}, now());
    sell(caja, {{0}}, now());
    sell(caja, {{0}}, now());
    const qint64 beto = seller(QStringLiteral("Beto"), 5, QStringLiteral("profit"));
    sell(beto, {{1000, 0, 1, 1, product(400)}}, now());
    const qint64 luis = seller(QStringLiteral("Luis"), 5);
    sell(luis, {{100, 0, 1, 1, product(150)}}, now());
    showPage();

    // Beto earns 5 % of a profit of 1000 - 400 = 600, which is 30. Caja 1 earns 2.5 % of 1000
    // sold, which is 25, and Luis 5 % of 100, which is 5. That gives this order and the total of
    // 60.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Beto"), QStringLiteral("Caja 1; tarde"),
                                     QStringLiteral("Luis")}));
    const AppCell caja1 = cell(QStringLiteral("Caja 1; tarde"), QStringLiteral("Vendedor"));
    EXPECT_TRUE(caja1.bold);
    // A rate with a fraction shows two decimals, while a whole one, like Beto's below, shows none.
    EXPECT_EQ(caja1.subtitle, QStringLiteral("2.50% sobre lo vendido"));
    EXPECT_EQ(cell(QStringLiteral("Beto"), QStringLiteral("Vendedor")).subtitle,
              QStringLiteral("5% sobre la ganancia"));
    EXPECT_EQ(cell(QStringLiteral("Caja 1; tarde"), QStringLiteral("Ventas")).text,
              QStringLiteral("3"));
    EXPECT_EQ(cell(QStringLiteral("Caja 1; tarde"), QStringLiteral("Ganancia")).text,
              QStringLiteral("L 400.00"));
    EXPECT_EQ(cell(QStringLiteral("Caja 1; tarde"), QStringLiteral("Ganancia")).ink.role,
              AppColorRole::text);
    // Luis sold for 100 what cost 150. The loss turns the profit red but leaves his commission
    // alone, as he is paid on what he sold.
    const AppCell loss = cell(QStringLiteral("Luis"), QStringLiteral("Ganancia"));
    EXPECT_EQ(loss.text, QStringLiteral("-L 50.00"));
    EXPECT_EQ(loss.ink.role, AppColorRole::danger);
    const AppCell commission = cell(QStringLiteral("Beto"), QStringLiteral("Comisión"));
    EXPECT_EQ(commission.text, QStringLiteral("L 30.00"));
    EXPECT_TRUE(commission.bold);
    EXPECT_EQ(commission.ink.role, AppColorRole::accent);

    // The 5 sales are 3 + 1 + 1, so the two sales of zero count as well.
    EXPECT_EQ(figures(),
              (QStringList{QStringLiteral("Total a pagar, Por el período elegido: L 60.00"),
                           QStringLiteral("Vendedores, Con comisión configurada: 3"),
                           QStringLiteral("Ventas contadas, Sin anuladas ni "
                                          "devoluciones: 5")}));
    EXPECT_EQ(page->totalLabel()->text(), QStringLiteral("L 60.00"));
    const QString texts = visibleTexts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("Detalle por vendedor")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("No cuenta el ISV (ese dinero es del SAR), ni las "
                                      "facturas anuladas, y las devoluciones se restan.")));
    EXPECT_FALSE(texts.contains(kEmptyTitle));
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

TEST_F(CommissionsPageTest, WithoutACommissionedUserTheTilesAreZeroAndNothingCanBeSaved) {
    // The sale belongs to a user without a commission, so it must stay out of the tiles: the count
    // of sales is 0 even though one was made.
    sell(principalAdminId(), {{500}}, now());
    showPage();
    EXPECT_TRUE(visibleTexts(page).contains(kEmptyTitle));
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral(
        "Ponele un porcentaje a un vendedor en Usuarios y acá vas a ver cuánto le toca.")));
    EXPECT_FALSE(page->tableCard()->isVisible());
    EXPECT_EQ(figures(),
              (QStringList{QStringLiteral("Total a pagar, Por el período elegido: L 0.00"),
                           QStringLiteral("Vendedores, Con comisión configurada: 0"),
                           QStringLiteral("Ventas contadas, Sin anuladas ni "
                                          "devoluciones: 0")}));
    EXPECT_FALSE(page->saveButton()->isEnabled());
}

TEST_F(CommissionsPageTest, AOneDayRangeRunsFromItsFirstToItsLastMillisecond) {
    const qint64 ana = seller(QStringLiteral("Ana"), 10);
    // The sales of 10000 and 1000 lie one millisecond outside the day on either side. Only 100 and
    // 10 are inside, and 10 % of 110 is 11.00.
    sell(ana, {{10000}}, QStringLiteral("2024-05-14T23:59:59.999"));
    sell(ana, {{100}}, QStringLiteral("2024-05-15T00:00:00.000"));
    sell(ana, {{10}}, QStringLiteral("2024-05-15T23:59:59.999"));
    sell(ana, {{1000}}, QStringLiteral("2024-05-16T00:00:00.000"));
    showPage();
    pickRange(QDate(2024, 5, 15), QDate(2024, 5, 15));
    EXPECT_EQ(page->rangeButton()->text(), QStringLiteral("15/05/2024 \u2014 15/05/2024"));
    EXPECT_EQ(page->from(), QDateTime(QDate(2024, 5, 15), QTime(0, 0)));
    EXPECT_EQ(page->to(), QDateTime(QDate(2024, 5, 15), QTime(23, 59, 59, 999)));
    EXPECT_EQ(cell(QStringLiteral("Ana"), QStringLiteral("Ventas")).text, QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("Ana"), QStringLiteral("Comisión")).text,
              QStringLiteral("L 11.00"));
}

TEST_F(CommissionsPageTest, ShowingTheModuleAgainSettlesTheSameRangeAnew) {
    const qint64 ana = seller(QStringLiteral("Ana"), 10);
    showPage();
    pickRange(QDate(2024, 4, 25), QDate(2024, 5, 10));
    // Added after the range was settled, so the 30.00 below can only come from a new settlement.
    // The date is inside the picked range and the page is not told about the sale.
    sell(ana, {{300}}, QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
    // Moves to another module first, so that coming back is a real change.
    kActiveModule().set(QStringLiteral("Ventas"));
    kActiveModule().set(CommissionsPage::kModuleLabel);
    settle();
    // The active module lives outside the fixture, so it is put back to empty for the tests that
    // follow.
    kActiveModule().set(QString());
    EXPECT_EQ(page->rangeButton()->text(), QStringLiteral("25/04/2024 \u2014 10/05/2024"));
    EXPECT_EQ(cell(QStringLiteral("Ana"), QStringLiteral("Comisión")).text,
              QStringLiteral("L 30.00"));
}

TEST_F(CommissionsPageTest, ANewRangeKeepsTheFiguresUnderTheBarButSavesNothingUntilItIsIn) {
    sell(seller(QStringLiteral("Ana"), 10), {{300}}, now());
    showPage();
    EXPECT_FALSE(page->reloadBar()->isVisible());
    // Held only after showPage, which needs the workers to finish the first settlement.
    holdWorkers();
    // Set directly because pickRange waits for the page to settle, which can't happen while the
    // workers are held. For the same reason only the layouts are settled next.
    page->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
    settleLayouts();
    EXPECT_TRUE(page->reloadBar()->isVisible());
    EXPECT_TRUE(page->tableCard()->isVisible());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Ana")});
    // Saving now would write May's rows under April's dates, so the button stays off until the new
    // rows are in.
    EXPECT_FALSE(page->saveButton()->isEnabled()) << "the rows are May's, the range April's";
    releaseWorkers();
    settle();
    EXPECT_FALSE(page->reloadBar()->isVisible());
    // Ana sold nothing in April but keeps her row at zero, and a settlement of zeros can still be
    // saved.
    EXPECT_EQ(cell(QStringLiteral("Ana"), QStringLiteral("Comisión")).text,
              QStringLiteral("L 0.00"));
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

INSTANTIATE_ON_BOTH_EXECUTORS(CommissionsPageOnBoth);

TEST_P(CommissionsPageOnBoth, SettlesOnTheFileAndAsARegister) {
    const qint64 ana = seller(QStringLiteral("Ana"), 2.5);
    const qint64 sale = sell(ana, {{1150, 150}}, now());
    // The sale made with the true flag must add nothing, neither to the amount nor to the count.
    sell(ana, {{500}}, now(), true);
    giveBack(sale, {200}, now());
    showPage();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Ana")});
    // 1150 less 150 of tax is 1000, less the 200 given back is 800, and 2.5 % of that is 20.00.
    // The return lowers the amount, but its sale still counts as one.
    EXPECT_EQ(cell(QStringLiteral("Ana"), QStringLiteral("Vendido sin ISV")).text,
              QStringLiteral("L 800.00"));
    EXPECT_EQ(figures().at(0), QStringLiteral("Total a pagar, Por el período elegido: L 20.00"));
    EXPECT_EQ(figures().at(2), QStringLiteral("Ventas contadas, Sin anuladas ni devoluciones: 1"));
}

// Sold at the counter at an ISV of 15 %: L 1,150 of goods holding ISV 150 with
// L 115 off the sale (900 without ISV), then one L 115 unit given back (100
// without ISV). The page and the reports' sellers tab say the same 800.
TEST_P(CommissionsPageOnBoth, TheSoldFigureIsTheReportsSellersFigure) {
    company.db().update(QStringLiteral("business"), {{QStringLiteral("tax_rate"), 15}},
                        QStringLiteral("id = 1"));
    company.addProduct(QStringLiteral("T"), QStringLiteral("Gravado"), 115, 100);
    const qint64 ana = seller(QStringLiteral("Ana"), 10);
    SaleItem item;
    item.code = QStringLiteral("T");
    item.name = QStringLiteral("Gravado");
    item.qty = 10;
    item.price = 115;
    SaleOptions options;
    options.userId = ana;
    options.discount = 115;
    // Goes through the sale and return repositories, not the sell helper, so the tax is worked out
    // from the business's rate instead of being handed in. 1150 - 115 = 1035, and 1035 / 1.15 =
    // 900.
    const Sale sale = SaleRepository().create(std::nullopt, {item}, options);
    ReturnItem back;
    back.code = item.code;
    back.name = item.name;
    back.qty = 1;
    back.price = 115;
    ReturnRepository().create({back}, QStringLiteral("Dañado"), SaleReturn::kCreditNote,
                              *sale.id, sale.reference, ana, QStringLiteral("Ana"));
    showPage();
    // Asks the report for the page's own range, so both figures cover the same span.
    const QList<SellerRow> tab = ReportRepository().bySeller(page->from(), page->to());
    ASSERT_EQ(tab.size(), 1);
    // The report is pinned to a fixed amount first; comparing the two with each other alone would
    // also pass if both were wrong in the same way.
    EXPECT_EQ(Money::format(tab.first().netSales), QStringLiteral("L 800.00"));
    EXPECT_EQ(cell(QStringLiteral("Ana"), QStringLiteral("Vendido sin ISV")).text,
              Money::format(tab.first().netSales));
    EXPECT_EQ(cell(QStringLiteral("Ana"), QStringLiteral("Comisión")).text,
              QStringLiteral("L 80.00"));
}

TEST_P(CommissionsPageOnBoth, AFailedSettlementSaysWhyAndStopsSpinning) {
    sell(seller(QStringLiteral("Ana"), 10), {{300}}, now());
    // Changed beside the executors, so the file and the register both see it.
    SqliteDb aside(company.dbPath());
    // The names are put into the text because SQL can't bind a table name as a parameter.
    const auto rename = [&aside](const char* from, const char* to) {
        aside.rawUpdate(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                            .arg(QLatin1StringView(from), QLatin1StringView(to)),
                        {});
    };
    rename("sale_items", "sale_items_away");
    showPage();
    // showPage returned, so a failed settlement also counts as settled; otherwise its wait would
    // have failed the test.
    EXPECT_TRUE(page->failed());
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
    EXPECT_EQ(page->firstLoadBar(), nullptr);
    EXPECT_FALSE(page->reloadBar()->isVisible());
    EXPECT_TRUE(
        visibleTexts(page).contains(QStringLiteral("No se pudieron calcular las comisiones")));
    // A failure must not pass for a company where nobody earns commission, so the empty title has
    // to be absent.
    EXPECT_FALSE(visibleTexts(page).contains(kEmptyTitle));
    EXPECT_FALSE(page->saveButton()->isEnabled());

    rename("sale_items_away", "sale_items");
    // This is the range the page already had, so picking the same dates again is enough to retry
    // after a failure.
    pickRange(QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_FALSE(page->failed());
    EXPECT_FALSE(
        visibleTexts(page).contains(QStringLiteral("No se pudieron calcular las comisiones")));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Ana")});

    // A later failure takes away the rows of the range before.
    rename("sale_items", "sale_items_away");
    // Ana's sale on 31 May is still inside this range, so the empty list comes from the failure
    // and not from a lack of sales.
    pickRange(QDate(2024, 5, 2), QDate(2024, 5, 31));
    EXPECT_TRUE(page->failed());
    EXPECT_FALSE(page->reloadBar()->isVisible());
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(page->tableCard()->isVisible());
    EXPECT_FALSE(page->saveButton()->isEnabled());
}
