/*
 * Checks the figures of ReportRepository against a small business day whose amounts can be worked
 * out by hand. The ReportDay fixture builds that day through the sale, return and payment
 * repositories, plus purchases inserted directly, while a fixed clock decides when each step
 * happens. Each test then reads one group of reports and compares it with the same few documents,
 * so changing an amount in the fixture changes expectations in many tests. ReportDays uses an
 * empty company instead, for zeros and the limits of a day. The suites run on both executors.
 */
#include "sales_fixture.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/finance/receivable_repository.h"
#include "data/models/inventory_totals.h"
#include "data/models/row_fields.h"
#include "data/models/stock_move.h"
#include "data/reports/report_repository.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"

#include <QTime>

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

const QDate kDay(2026, 3, 10);

QDateTime at(const QDate& day, int hour, int minute = 0) {
    return QDateTime(day, QTime(hour, minute));
}

QDateTime startOf(const QDate& day) {
    return at(day, 0);
}

// Ranges include their end, so this is the last millisecond of the day; midnight already belongs
// to the next one.
QDateTime endOf(const QDate& day) {
    return QDateTime(day, QTime(23, 59, 59, 999));
}

// A line of a product already in the catalogue, so its cost counts.
SaleItem lineOf(qint64 productId, const QString& code, double qty, double price,
                bool exempt = false) {
    // The fixture's line is built from the code alone here; the product id is what ties it to the
    // catalogue and its cost.
    SaleItem item = SalesFixture::line(code, qty, price, exempt);
    item.productId = productId;
    return item;
}

}  // namespace

// Day D at ISV 15: A (taxed, cost 50), B (exempt, cost 10) and C (cost 5,
// sold in packs of 12). S1 cash with a discount, S2 on credit paid in part on
// D and D+1, S3 voided, S4 with a tip, one B returned, purchases and a loss.
class ReportDay : public OnBothExecutors {
protected:
    // The order matters: a return needs the sale it refers to, the later payment needs the credit
    // sale, and the clock must be set before each step. The sales come to 148.50, 460 and 115
    // without the tip, 723.50 in all, with the voided 40 left out.
    ReportDay() {
        a = f.addProduct("A", 100, Product::kTypeProduct, 115, 50);
        b = f.addProduct("B", 100, Product::kTypeProduct, 25, 10);
        c = f.addProduct("C", 100, Product::kTypeProduct, 5, 5);
        x = f.addProduct("X", 100, Product::kTypeProduct, 40, 20);
        f.db().update("products", {{"exempt", qint64(1)}}, "id = ?", {b});
        const qint64 customer = f.addCustomer("Marta");
        SaleRepository sales;
        SaleOptions s1;
        // Exactly 10 % of the lines, 115 + 50 = 165. Spread over them it leaves 103.50 for A and
        // 45 for B.
        s1.discount = 16.50;
        clock.set(at(kDay, 9));
        first =
            sales.create(std::nullopt, {lineOf(a, "A", 1, 115), lineOf(b, "B", 2, 25, true)}, s1);
        clock.set(at(kDay, 10));
        // Price and quantity are per pack: 2 × 230 = 460, or 400 plus 60 of ISV. The factor of 12
        // turns the two packs into 24 units for the cost.
        SaleItem packs = lineOf(c, "C", 2, 230);
        packs.unitName = "Caja";
        packs.unitFactor = 12;
        SaleOptions s2;
        // Paying 100 of 460 leaves 360 owed, and the payment of 200 on the next day brings it down
        // to 160.
        s2.paid = 100;
        credit = sales.create(customer, {packs}, s2);
        clock.set(at(kDay, 11));
        const Sale voided = sales.create(std::nullopt, {lineOf(x, "X", 1, 40)});
        // X appears in no other sale, so any report that shows it has counted a voided one.
        sales.voidSale("cobrada dos veces", *voided.id, 1, "Ana");
        clock.set(at(kDay, 12));
        SaleOptions s4;
        s4.tip = 10;
        sales.create(std::nullopt, {lineOf(a, "A", 1, 115)}, s4);
        clock.set(at(kDay, 15));
        ReturnItem back;
        back.productId = b;
        back.code = "B";
        back.name = "Producto B";
        back.qty = 1;
        // What the customer really paid for one B: 25 less the sale's 10 % discount.
        back.price = 22.50;
        back.exempt = true;
        ReturnRepository().create({back}, "dañado", "Efectivo", *first.id, first.reference, 1,
                                  "Ana");
        applyStockDelta(f.db(), "A", MoveKind::manual, "", "Ana", -1);
        // The three lines add up to 188. B is exempt and the loose line counts as taxed, so 138
        // includes 18 of ISV and 50 has none.
        addPurchase(at(kDay, 16), {{a, "A", 115}, {b, "B", 50}, {std::nullopt, "SUELTO", 23}});
        // The payment must fall on the next day, so that tests can tell the day of the sale from
        // the day the money came in.
        clock.set(at(kDay.addDays(1), 10));
        ReceivableRepository().registerPayment(*credit.id, 200, "Efectivo", {}, {}, {});
        // Returns to the day under test, which is what reports about the present then see as
        // today.
        clock.set(at(kDay, 18));
    }

    // One line of a purchase; without a productId it stands for something bought outside the
    // catalogue.
    struct Bought {
        std::optional<qint64> productId;
        QString code;
        double total = 0;
    };

    // Writes the header first, because the lines need its id, and so adds up the total beforehand.
    // Paid equals the total, so the purchase leaves nothing pending. Tax and exempt amounts are
    // not filled in on the header.
    void addPurchase(const QDateTime& date, const QList<Bought>& lines) {
        double total = 0;
        for (const Bought& line : lines)
            total += line.total;
        const qint64 id = f.db().insert("purchases", {{"reference", "C-1"},
                                                      {"date", DateTimeText::isoLocal(date)},
                                                      {"supplier", "Distribuidora"},
                                                      {"total", total},
                                                      {"paid", total}});
        for (const Bought& line : lines)
            f.db().insert("purchase_items", {{"purchase_id", id},
                                             {"product_id", RowFields::idValue(line.productId)},
                                             {"code", line.code},
                                             {"name", line.code},
                                             {"qty", 1.0},
                                             {"cost", line.total},
                                             {"total", line.total},
                                             {"landed_cost", line.total}});
    }

    // Declared before the other members, so the clock is already fixed when the database fixture
    // is built and is released after it.
    FixedClock clock{at(kDay, 8)};
    SalesFixture f;
    qint64 a = 0;
    qint64 b = 0;
    qint64 c = 0;
    qint64 x = 0;
    Sale first;
    Sale credit;
    ReportRepository reports;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ReportDay);

TEST_P(ReportDay, SummaryLeavesTheVoidedSaleOutAndCountsTheReturn) {
    const SalesSummary s = reports.summary(startOf(kDay), endOf(kDay));
    // Gross includes ISV but not the tip, and the return is reported apart instead of being
    // deducted. The tax is 13.50 + 60 + 15.
    EXPECT_DOUBLE_EQ(s.gross, 723.50);
    EXPECT_EQ(s.count, 3);
    EXPECT_DOUBLE_EQ(s.tax, 88.50);
    EXPECT_DOUBLE_EQ(s.discount, 16.50);
    EXPECT_DOUBLE_EQ(s.tips, 10);
    // The rest of the cost is 50 + 20 for the first sale and 50 for the last, so 240 with the
    // packs' 120.
    EXPECT_DOUBLE_EQ(s.cost, 240) << "the packs cost 2 × 12 × 5";
    EXPECT_DOUBLE_EQ(s.returns, 22.50);
    // The next day only received a payment, which is not a sale.
    const SalesSummary next = reports.summary(startOf(kDay.addDays(1)), endOf(kDay.addDays(1)));
    EXPECT_EQ(next.count, 0);
    EXPECT_DOUBLE_EQ(next.gross, 0);
}

TEST_P(ReportDay, PaymentsCountOnTheDayReceived) {
    const QList<PaymentMethodRow> day = reports.byPaymentMethod(startOf(kDay), endOf(kDay));
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(day.first().method, "Efectivo");
    // 148.50 from the first sale, 100 paid on the credit one and 115 + 10 with the tip. The refund
    // is not subtracted and the voided sale's 40 is missing.
    EXPECT_DOUBLE_EQ(day.first().amount, 373.50);
    const QList<PaymentMethodRow> next =
        reports.byPaymentMethod(startOf(kDay.addDays(1)), endOf(kDay.addDays(1)));
    ASSERT_EQ(next.size(), 1);
    EXPECT_DOUBLE_EQ(next.first().amount, 200);
}

TEST_P(ReportDay, ProductsCarryTheSaleDiscountAndAddUpToTheSales) {
    const QList<SalesGroupRow> rows = reports.byProduct(startOf(kDay), endOf(kDay));
    ASSERT_EQ(rows.size(), 3);
    // Rows come with the highest revenue first: 460, 218.50 and 45.
    EXPECT_EQ(rows.at(0).key, "C");
    EXPECT_EQ(rows.at(0).label, "Producto C");
    EXPECT_DOUBLE_EQ(rows.at(0).revenue, 460);
    // Quantity counts packs as sold, while the cost counts the 24 units in them.
    EXPECT_DOUBLE_EQ(rows.at(0).qty, 2);
    EXPECT_DOUBLE_EQ(rows.at(0).cost, 120);
    EXPECT_EQ(rows.at(1).key, "A");
    // 103.50 after the discount in the first sale plus 115 in the last; the tax is 13.50 + 15 in
    // the same way.
    EXPECT_DOUBLE_EQ(rows.at(1).revenue, 218.50);
    EXPECT_DOUBLE_EQ(rows.at(1).tax, 28.50);
    EXPECT_EQ(rows.at(2).key, "B");
    EXPECT_DOUBLE_EQ(rows.at(2).revenue, 45);
    EXPECT_EQ(reports.byProduct(startOf(kDay), endOf(kDay), 1).size(), 1);

    const QList<ProductProfitRow> profit = reports.profitByProduct(startOf(kDay), endOf(kDay));
    ASSERT_EQ(profit.size(), 3);
    EXPECT_EQ(profit.at(0).code, "C");
    // Profit starts from the base without ISV: 460 / 1.15 = 400, less the cost of 120 gives 280,
    // which is 70 % of the base.
    EXPECT_DOUBLE_EQ(profit.at(0).base, 400);
    EXPECT_DOUBLE_EQ(profit.at(0).profit, 280);
    EXPECT_DOUBLE_EQ(profit.at(0).margin, 70);
    EXPECT_EQ(profit.at(1).code, "A");
    // A has a base of 90 + 100 and a cost of 2 × 50. B is exempt, so its full 45 less 20 gives 25;
    // the returned unit is not taken off.
    EXPECT_DOUBLE_EQ(profit.at(1).profit, 90);
    EXPECT_EQ(profit.at(2).code, "B");
    EXPECT_DOUBLE_EQ(profit.at(2).profit, 25);
}

TEST_P(ReportDay, CategoriesBrandsAndSellersGroupTheSameSales) {
    // Only A is changed, so it falls into the group without a category and is the only product
    // with a brand. B and C keep the category General and make up 460 + 45 = 505.
    f.db().update("products", {{"category", ""}, {"brand", "Acme"}}, "id = ?", {a});
    const QList<SalesGroupRow> categories = reports.byCategory(startOf(kDay), endOf(kDay));
    ASSERT_EQ(categories.size(), 2);
    EXPECT_EQ(categories.at(0).key, "General");
    EXPECT_DOUBLE_EQ(categories.at(0).revenue, 505);
    EXPECT_EQ(categories.at(1).label, "Sin categoría");
    EXPECT_DOUBLE_EQ(categories.at(1).revenue, 218.50);
    const QList<SalesGroupRow> brands = reports.byBrand(startOf(kDay), endOf(kDay));
    ASSERT_EQ(brands.size(), 2);
    EXPECT_EQ(brands.at(0).key, "Sin marca");
    EXPECT_EQ(brands.at(1).key, "Acme");
    const QList<SellerRow> sellers = reports.bySeller(startOf(kDay), endOf(kDay));
    ASSERT_EQ(sellers.size(), 1);
    EXPECT_EQ(sellers.first().name, "Sin asignar");
    EXPECT_EQ(sellers.first().count, 3);
    // 723.50 less 88.50 of ISV is 635. The refund comes off whole because the returned B is exempt
    // and holds no tax.
    EXPECT_DOUBLE_EQ(sellers.first().netSales, 635 - 22.50) << "without ISV or tip, less the return";
}

TEST_P(ReportDay, IsvFiguresAddUpToTheCent) {
    const TaxSummary tax = reports.taxSummary(startOf(kDay), endOf(kDay));
    // The bases are 90, 400 and 100, and 15 % of their sum is the 88.50 charged. The return does
    // not reduce these figures.
    EXPECT_DOUBLE_EQ(tax.taxedBase, 590);
    EXPECT_DOUBLE_EQ(tax.exempt, 45);
    EXPECT_DOUBLE_EQ(tax.isv, 88.50);
    const IsvDeclaration d = reports.isvDeclaration(startOf(kDay), endOf(kDay));
    EXPECT_DOUBLE_EQ(d.rate, 15);
    EXPECT_DOUBLE_EQ(d.salesTaxed, 590);
    EXPECT_DOUBLE_EQ(d.salesExempt, 45);
    EXPECT_DOUBLE_EQ(d.isvCharged, 88.50);
    // The taxed purchases are A and the loose line, 115 + 23 = 138, which splits into 120 and 18.
    // What remains to be paid is 88.50 - 18.
    EXPECT_DOUBLE_EQ(d.isvPaid, 18);
    EXPECT_DOUBLE_EQ(d.purchasesTaxed, 120);
    EXPECT_DOUBLE_EQ(d.purchasesExempt, 50);
    EXPECT_EQ(d.purchaseLinesWithoutProduct, 1);
    EXPECT_DOUBLE_EQ(d.isvToPay, 70.50);
}

TEST_P(ReportDay, SalesBookListsTheVoidedSaleWithZerosAndItsTotalsMatchTheDeclaration) {
    const QList<BookRow> book = reports.salesBook(startOf(kDay), endOf(kDay));
    // The book follows the order of the day, so index 2 is the voided sale, which keeps its row
    // and reference.
    ASSERT_EQ(book.size(), 4);
    // The parts make up the total: 45 exempt, 90 taxed and 13.50 of ISV. The discount is already
    // taken off and only shown for information.
    EXPECT_DOUBLE_EQ(book.at(0).total, 148.50);
    EXPECT_DOUBLE_EQ(book.at(0).exempt, 45);
    EXPECT_DOUBLE_EQ(book.at(0).taxed, 90);
    EXPECT_DOUBLE_EQ(book.at(0).discount, 16.50);
    EXPECT_EQ(book.at(0).party, "Consumidor Final");
    EXPECT_EQ(book.at(1).party, "Marta");
    EXPECT_EQ(book.at(1).status, "credit");
    EXPECT_DOUBLE_EQ(book.at(1).paid, 300) << "as paid now, D+1 included";
    const BookRow& voided = book.at(2);
    EXPECT_TRUE(voided.voided);
    EXPECT_EQ(voided.status, "voided");
    EXPECT_EQ(voided.voidReason, "cobrada dos veces");
    EXPECT_FALSE(voided.reference.isEmpty());
    for (double amount :
         {voided.total, voided.tax, voided.exempt, voided.taxed, voided.discount, voided.paid})
        EXPECT_DOUBLE_EQ(amount, 0);
    EXPECT_DOUBLE_EQ(book.at(3).total, 115) << "the tip never enters the book";
    EXPECT_DOUBLE_EQ(book.at(3).taxed, 100);
    // The last argument limits the number of rows.
    EXPECT_EQ(reports.salesBook(startOf(kDay), endOf(kDay), 2).size(), 2);

    const BookTotals totals = reports.salesBookTotals(startOf(kDay), endOf(kDay));
    // The voided sale counts as a document but adds nothing to the amounts, which match the
    // summary and the declaration.
    EXPECT_EQ(totals.documents, 4);
    EXPECT_EQ(totals.voided, 1);
    EXPECT_DOUBLE_EQ(totals.total, 723.50);
    EXPECT_DOUBLE_EQ(totals.tax, 88.50);
    EXPECT_DOUBLE_EQ(totals.exempt, 45);
    EXPECT_DOUBLE_EQ(totals.taxed, 590);
    EXPECT_DOUBLE_EQ(totals.discount, 16.50);
    EXPECT_DOUBLE_EQ(totals.pending, 160) << "S2 still owes 160; a tip or change owes nothing";
}

TEST_P(ReportDay, PurchasesBookAndSuppliers) {
    const QList<BookRow> book = reports.purchasesBook(startOf(kDay), endOf(kDay));
    ASSERT_EQ(book.size(), 1);
    EXPECT_EQ(book.first().party, "Distribuidora");
    EXPECT_DOUBLE_EQ(book.first().total, 188);
    // The book reads the amounts of the purchase itself, which was stored without tax or exempt
    // part, so the full 188 appears as taxed. The declaration splits the same purchase by its
    // lines instead.
    EXPECT_DOUBLE_EQ(book.first().taxed, 188);
    EXPECT_DOUBLE_EQ(book.first().tax, 0);
    const BookTotals totals = reports.purchasesBookTotals(startOf(kDay), endOf(kDay));
    EXPECT_EQ(totals.documents, 1);
    EXPECT_DOUBLE_EQ(totals.total, 188);
    EXPECT_DOUBLE_EQ(totals.pending, 0);
    const QList<SupplierPurchasesRow> suppliers =
        reports.purchasesBySupplier(startOf(kDay), endOf(kDay));
    ASSERT_EQ(suppliers.size(), 1);
    EXPECT_EQ(suppliers.first().supplier, "Distribuidora");
    EXPECT_EQ(suppliers.first().count, 1);
}

TEST_P(ReportDay, ChartAndTodayLeaveTheVoidedSaleOutWhereSaleQueriesCountIt) {
    const QList<DayTotal> days = reports.salesByDay(2, kDay);
    // A day without sales still gets its entry, so the list has as many entries as days asked for.
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days.first().day.date(), kDay.addDays(-1));
    EXPECT_DOUBLE_EQ(days.first().total, 0);
    // 723.50 less the 22.50 returned.
    EXPECT_DOUBLE_EQ(days.last().total, 701) << "as \"Ventas netas\": no tip, no return";
    const NetSales today = reports.todayFigures(kDay);
    EXPECT_DOUBLE_EQ(today.sold, 723.50);
    EXPECT_DOUBLE_EQ(today.returned, 22.50);
    EXPECT_DOUBLE_EQ(today.net(), 701);
    EXPECT_EQ(today.count, 3);
    // These queries include the voided 40 and the tip of 10: 723.50 + 50 = 773.50, over four sales
    // instead of three.
    EXPECT_DOUBLE_EQ(SaleRepository().todaysTotal(), 773.50);
    EXPECT_EQ(SaleRepository().todaysCount(), 4);
    QStringList top;
    for (const TopProduct& product : reports.topProducts(at(kDay, 18)))
        top << product.name;
    // Sorted by name because only the presence of the three products matters here, not their rank.
    top.sort();
    EXPECT_EQ(top, (QStringList{"Producto A", "Producto B", "Producto C"}));
    bool soldX = false;
    // X was sold only in the voided sale, so finding it proves that this list counts voided sales
    // while the report's does not.
    for (const TopProduct& product : SaleRepository().topProducts())
        soldX = soldX || product.name == "Producto X";
    EXPECT_TRUE(soldX);
}

TEST_P(ReportDay, StockReportsDescribeTheCatalogueNow) {
    const QList<InventoryRow> inventory = reports.inventory();
    // All four products are listed, X included, whether or not they sold.
    EXPECT_EQ(InventoryTotals::of(inventory).items, 4);
    ASSERT_EQ(inventory.size(), 4);
    EXPECT_EQ(inventory.first().code, "A") << "the most value at cost";
    const QList<LocationStockRow> places = reports.inventoryByLocation();
    ASSERT_EQ(places.size(), 1);
    EXPECT_EQ(places.first().location, "Sin ubicación");
    EXPECT_EQ(places.first().items, 4);
    const QList<CatalogRow> catalog = reports.catalog();
    ASSERT_EQ(catalog.size(), 4);
    for (const CatalogRow& row : catalog) {
        // The ASSERT protects the dereference below. X must pass too, although its only sale was
        // voided.
        ASSERT_TRUE(row.lastSale) << row.code.toStdString();
        EXPECT_EQ(row.lastSale->date(), kDay);
    }
    EXPECT_EQ(catalog.at(1).code, "B");
    EXPECT_TRUE(catalog.at(1).exempt);
}

ON_BOTH_EXECUTORS(ReportDays);

// Works on its own empty database. The first half checks that reports without data give zeros and
// empty lists instead of failing; the second inserts two sales one millisecond apart on either
// side of midnight.
TEST_P(ReportDays, AnEmptyCompanyGivesZerosAndTheDaysSplitAtMidnight) {
    FixedClock clock{at(kDay, 12)};
    SalesFixture f;
    ReportRepository reports;
    const SalesSummary empty = reports.summary(startOf(kDay), endOf(kDay));
    EXPECT_EQ(empty.count, 0);
    EXPECT_DOUBLE_EQ(empty.gross + empty.cost + empty.returns, 0);
    EXPECT_TRUE(reports.byProduct(startOf(kDay), endOf(kDay)).isEmpty());
    EXPECT_TRUE(reports.byCategory(startOf(kDay), endOf(kDay)).isEmpty());
    EXPECT_TRUE(reports.bySeller(startOf(kDay), endOf(kDay)).isEmpty());
    EXPECT_DOUBLE_EQ(reports.taxSummary(startOf(kDay), endOf(kDay)).isv, 0);
    EXPECT_EQ(reports.salesBookTotals(startOf(kDay), endOf(kDay)).documents, 0);
    EXPECT_TRUE(reports.inventory().isEmpty());
    EXPECT_EQ(reports.todayFigures(kDay).count, 0);
    // The sale of 3 falls on the last millisecond of the day before and the sale of 5 on the first
    // of kDay. They are inserted directly, so each keeps exactly the date given.
    for (const auto& [moment, total] :
         {std::pair{endOf(kDay.addDays(-1)), 3.0}, std::pair{startOf(kDay), 5.0}}) {
        Sale sale;
        sale.reference = "V-" + QString::number(total);
        sale.date = moment;
        sale.total = total;
        f.db().insert("sales", sale.toMap());
    }
    const QList<DayTotal> days = reports.salesByDay(3, kDay);
    ASSERT_EQ(days.size(), 3);
    // The three entries run from two days before up to kDay, oldest first: nothing, then 3, then
    // 5.
    EXPECT_DOUBLE_EQ(days.at(0).total, 0);
    EXPECT_DOUBLE_EQ(days.at(1).total, 3);
    EXPECT_DOUBLE_EQ(days.at(2).total, 5);
    EXPECT_DOUBLE_EQ(reports.todayFigures(kDay).net(), 5);
}

// The combined report must not drift from the separate queries, so both are read from the same
// data and compared with each other; only the profit rows are checked against fixed values.
TEST_P(ReportDay, TheSalesReportReadsInOneGoWhatTheSingleQueriesGive) {
    const SalesReport report = reports.salesReport(startOf(kDay), endOf(kDay));
    const SalesSummary summary = reports.summary(startOf(kDay), endOf(kDay));
    EXPECT_DOUBLE_EQ(report.summary.gross, summary.gross);
    EXPECT_DOUBLE_EQ(report.summary.cost, summary.cost);
    EXPECT_DOUBLE_EQ(report.summary.returns, summary.returns);
    EXPECT_EQ(report.summary.count, summary.count);
    // Flattens each row into text such as C=460/120, so one comparison covers the order, the keys
    // and the amounts and prints readable lists on failure. QString::number keeps six significant
    // digits, which is enough for these figures.
    const auto keys = [](const QList<SalesGroupRow>& rows) {
        QStringList k;
        for (const SalesGroupRow& row : rows)
            k << row.key + u'=' + QString::number(row.revenue) + u'/' + QString::number(row.cost);
        return k;
    };
    EXPECT_EQ(keys(report.byProduct), keys(reports.byProduct(startOf(kDay), endOf(kDay))));
    EXPECT_EQ(keys(report.byCategory), keys(reports.byCategory(startOf(kDay), endOf(kDay))));
    EXPECT_EQ(keys(report.byBrand), keys(reports.byBrand(startOf(kDay), endOf(kDay))));
    ASSERT_EQ(report.profitByProduct.size(), 3);
    EXPECT_EQ(report.profitByProduct.first().code, "C");
}
