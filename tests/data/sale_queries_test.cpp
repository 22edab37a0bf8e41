/*
 * Checks what SaleRepository reports about stored sales: today's figures, totals by range and by
 * day, the searchable history, the tally and the best sellers. Tests go through create and
 * voidSale where lines, stock or voiding matter, and otherwise insert bare sale rows with a chosen
 * date and total. The clock is frozen, so dates are offsets from 1 March 2026. Voided sales count
 * in the daily and range totals but not in the tally, and they stay in the history.
 */
#include "sales_fixture.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"

#include <QTime>

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

// A stored sale dated where the test needs it.
qint64 addSale(AppDb& db, const QString& reference, const QDateTime& date, double total,
               std::optional<qint64> customerId = std::nullopt, const QString& cai = {}) {
    // Writes the sales row alone, with no lines, stock move or number from the counter, which lets
    // a test pick any date and reference.
    Sale sale;
    sale.reference = reference;
    sale.date = date;
    sale.total = total;
    sale.subtotal = total;
    sale.customerId = customerId;
    sale.caiNumber = cai;
    return db.insert("sales", sale.toMap());
}

// today(0) is the boundary between yesterday and today that the ranges below rely on.
QDateTime today(int hour) {
    return QDateTime(Clock::today(), QTime(hour, 0));
}

}  // namespace

// The first of a month, late in the morning: the sales dated "today" are
// already past and the days before it fall in the month before.
class SaleQueries : public OnBothExecutors {
protected:
    // As a member it is set before the test body builds its SalesFixture and outlives it, so
    // create dates its sales by this moment too.
    FixedClock clock{QDateTime(QDate(2026, 3, 1), QTime(11, 30))};
};
INSTANTIATE_ON_BOTH_EXECUTORS(SaleQueries);

TEST_P(SaleQueries, EmptyCompanyGivesZerosAndEmptyDays) {
    SalesFixture f;
    SaleRepository repo;
    EXPECT_EQ(repo.todaysCount(), 0);
    EXPECT_DOUBLE_EQ(repo.todaysTotal(), 0);
    EXPECT_DOUBLE_EQ(repo.totalForRange(std::nullopt, std::nullopt), 0);
    // Days without sales still get an entry, oldest first, and today is one of the seven: 23
    // February to 1 March.
    const QList<DayTotal> week = repo.salesByDay(7);
    ASSERT_EQ(week.size(), 7);
    EXPECT_EQ(week.first().day.date(), QDate(2026, 2, 23));
    EXPECT_EQ(week.last().day.date(), QDate(2026, 3, 1));
    for (const DayTotal& day : week)
        EXPECT_DOUBLE_EQ(day.total, 0);
    EXPECT_EQ(repo.salesByDay(1).size(), 1);
    EXPECT_TRUE(repo.topProducts().isEmpty());
}

TEST_P(SaleQueries, CountsVoidedSalesAndSumsByDayAndRange) {
    SalesFixture f;
    f.addProduct("A", 10);
    SaleRepository repo;
    const Sale sold = repo.create(std::nullopt, {SalesFixture::line("A", 1, 40)});
    repo.voidSale("error", *sold.id, 1, "Ana");
    // The three rows land on 27 February, 30 January and 28 February at 23:59:59.999.
    addSale(f.db(), "V-old", today(10).addDays(-2), 25.10);
    addSale(f.db(), "V-older", today(10).addDays(-30), 999);
    addSale(f.db(), "V-late", today(0).addMSecs(-1), 3);
    EXPECT_EQ(repo.todaysCount(), 1);
    EXPECT_DOUBLE_EQ(repo.todaysTotal(), 40);
    // From 26 February on: 40 + 25.10 + 3, without the 999. The next range ends at midnight today,
    // so it drops the 40 and gives 25.10 + 999 + 3.
    EXPECT_DOUBLE_EQ(repo.totalForRange(today(0).addDays(-3), std::nullopt), 68.10);
    EXPECT_DOUBLE_EQ(repo.totalForRange(std::nullopt, today(0)), 1027.10);
    const QList<DayTotal> days = repo.salesByDay(3);
    ASSERT_EQ(days.size(), 3);
    EXPECT_DOUBLE_EQ(days.at(0).total, 25.10);
    EXPECT_DOUBLE_EQ(days.at(1).total, 3) << "the last millisecond of February";
    EXPECT_DOUBLE_EQ(days.at(2).total, 40);
}

TEST_P(SaleQueries, HistorySearchesReferenceFiscalNumberAndCustomer) {
    SalesFixture f;
    const qint64 ana = f.addCustomer("Ana Pérez");
    addSale(f.db(), "V-250314-0001", today(9), 10, ana, "000-001-01-00000077");
    // No customer was added with id 4242, yet the sale must be listed, under the same name as a
    // sale with no customer at all.
    addSale(f.db(), "V-250401-0002", today(9), 20, 4242);
    addSale(f.db(), "V-250402-0003", today(9), 30);
    SaleRepository repo;
    const auto refs = [&](const QString& search) {
        QStringList found;
        for (const DetailedSale& d : repo.listDetailed(std::nullopt, search, std::nullopt))
            found << d.sale.reference + u'/' + d.customer;
        return found;
    };
    // The sales share one date, so the one inserted later comes first.
    EXPECT_EQ(refs("V-2504"),
              QStringList({"V-250402-0003/Consumidor Final", "V-250401-0002/Consumidor Final"}));
    EXPECT_EQ(refs("00077"), QStringList({"V-250314-0001/Ana Pérez"}));
    EXPECT_EQ(refs("pérez"), QStringList({"V-250314-0001/Ana Pérez"}));
    // A blank search filters nothing, and a start of 10:00 below leaves out the sales of 9:00.
    EXPECT_EQ(refs("   ").size(), 3);
    EXPECT_TRUE(refs("'; DROP TABLE sales; --").isEmpty());
    EXPECT_TRUE(repo.listDetailed(today(10), "", std::nullopt).isEmpty());
}

TEST_P(SaleQueries, HistoryStopsAtTheNewestTwoHundred) {
    SalesFixture f;
    f.db().transaction([&](AppExec& exec) {
        for (int i = 1; i <= 250; ++i) {
            Sale sale;
            sale.reference = QStringLiteral("V-%1").arg(i);
            // With one moment for all rows, the order rests on insertion; by text, V-99 would come
            // first. The newest 200 of 250 run from V-250 down to V-51.
            sale.date = today(8);
            exec.insert("sales", sale.toMap());
        }
    });
    const QList<DetailedSale> found = SaleRepository().listDetailed(std::nullopt, "", std::nullopt);
    ASSERT_EQ(found.size(), 200);
    EXPECT_EQ(found.first().sale.reference, "V-250");
    EXPECT_EQ(found.last().sale.reference, "V-51");
}

TEST_P(SaleQueries, TopProductsGroupByTheNameSold) {
    SalesFixture f;
    f.addProduct("A", 100);
    SaleRepository repo;
    for (int i = 0; i < 3; ++i)
        repo.create(std::nullopt, {SalesFixture::line("A", 1, 10)});
    SaleItem box = SalesFixture::line("A", 1, 100);
    box.name = "Producto A · Caja";
    // Each box takes 12 units from stock, so two take 24. The ranking counts boxes instead: 2,
    // behind the 3 single units, although the boxes bring in 200 against 30.
    box.unitFactor = 12;
    for (int i = 0; i < 2; ++i)
        repo.create(std::nullopt, {box});
    const QList<TopProduct> top = repo.topProducts();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top.at(0).name, "Producto A");
    EXPECT_DOUBLE_EQ(top.at(0).qty, 3);
    EXPECT_DOUBLE_EQ(top.at(0).total, 30);
    EXPECT_EQ(top.at(1).name, "Producto A · Caja");
    EXPECT_DOUBLE_EQ(top.at(1).qty, 2);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 100 - 3 - 24);
}

TEST_P(SaleQueries, HistorySearchTakesPercentAndUnderscoreLiterally) {
    SalesFixture f;
    const qint64 pan = f.addCustomer("100% Pan");
    const qint64 other = f.addCustomer("1000 Panes");
    const qint64 under = f.addCustomer("Pan_Dulce");
    addSale(f.db(), "V-1", today(9), 10, pan);
    addSale(f.db(), "V-2", today(9), 20, other);
    addSale(f.db(), "V-3", today(9), 30, under);
    addSale(f.db(), "V-4", today(9), 40);
    SaleRepository repo;
    const auto customers = [&](const QString& search) {
        QStringList found;
        for (const DetailedSale& d : repo.listDetailed(std::nullopt, search, std::nullopt))
            found << d.customer;
        return found;
    };
    // As LIKE wildcards, % would match any text and _ any single character, so both searches would
    // return more customers. The backslash has to be literal as well, and no name here contains
    // one.
    EXPECT_EQ(customers("%"), QStringList({"100% Pan"}));
    EXPECT_EQ(customers("_"), QStringList({"Pan_Dulce"}));
    EXPECT_EQ(customers("\\"), QStringList());
    EXPECT_EQ(repo.tally(std::nullopt, "%", std::nullopt).count, 1);
    EXPECT_DOUBLE_EQ(repo.tally(std::nullopt, "%", std::nullopt).total, 10);
}

TEST_P(SaleQueries, TallyCountsEverySaleFoundButNotTheVoidedOnes) {
    SalesFixture f;
    f.addProduct("A", 10);
    f.db().transaction([&](AppExec& exec) {
        for (int i = 1; i <= 250; ++i) {
            Sale sale;
            sale.reference = QStringLiteral("V-%1").arg(i);
            sale.date = today(8);
            sale.total = sale.subtotal = i;
            exec.insert("sales", sale.toMap());
        }
    });
    SaleRepository repo;
    // create numbers it for 1 March 2026, so its reference starts with V-260301 and falls outside
    // the V-1 search below.
    const Sale voided = repo.create(std::nullopt, {SalesFixture::line("A", 1, 1000)});
    repo.voidSale("error", *voided.id, 1, "Ana");
    const SalesTally all = repo.tally(today(0), "", std::nullopt);
    EXPECT_EQ(all.count, 250);
    // 1 + 2 + … + 250 = 31375: the tally goes past the 200 rows where the history stops, and the
    // voided 1000 adds nothing.
    EXPECT_DOUBLE_EQ(all.total, 250 * 251 / 2);
    const SalesTally found = repo.tally(today(0), "V-1", std::nullopt);
    EXPECT_EQ(found.count, 1 + 10 + 100) << "V-1, V-10 to V-19, V-100 to V-199";
    // Dated 11:30 against 8:00 for the others, the voided sale heads the list.
    EXPECT_EQ(repo.listDetailed(today(0), "", std::nullopt).first().sale.reference,
              voided.reference)
        << "a voided sale is still listed";
}
