/*
 * Generates a random but repeatable company and checks that different reports over the same sales
 * give the same money. GeneratedCompany fills the database day by day through the sale and return
 * repositories, moving a fixed clock so that the records spread over each day. expectIdentities
 * then asks ReportRepository for its views of one range and compares them as whole cents, using
 * direct SQL where no report gives the other side. The test applies it to each day alone and to
 * the full range.
 */
#include "sales_fixture.h"

#include "core/date_time_text.h"
#include "core/money.h"
#include "data/models/row_fields.h"
#include "data/reports/report_repository.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"

#include <QTime>

#include "support/fixed_clock.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const QDate kFirst(2026, 5, 1);
constexpr int kDays = 8;
constexpr int kSalesPerDay = 250;

// Comparing integers avoids false differences from binary fractions: 88.5 becomes 8850, however
// the double was summed.
qint64 cents(double amount) {
    return std::llround(Money::roundCents(amount) * 100);
}

// Adds the unrounded revenues and rounds once at the end. Rounding each row first could drift by a
// cent per few rows when a sale's discount is split over its lines.
template <typename Row>
qint64 revenueCents(const QList<Row>& rows) {
    double sum = 0;
    for (const Row& row : rows)
        sum += row.revenue;
    return cents(sum);
}

// Thousands of sales over a week: discounts, tips, voids, returns, exempt
// lines, packs, sellers and none; taxed, exempt and loose purchases.
class GeneratedCompany {
public:
    // Products and users must exist before the first fillDay, which draws from both lists. The
    // moduli mix the cases: products 0, 5, 10 and so on are exempt, every seventh has no category
    // and every third no brand, so a product such as 0 combines all three.
    GeneratedCompany() {
        for (int i = 0; i < 40; ++i) {
            const QString code = QStringLiteral("P%1").arg(i);
            const qint64 id =
                f.addProduct(code, 1000, Product::kTypeProduct, 10 + i * 3.37, 2 + i * 1.13);
            f.db().update(
                "products",
                {{"exempt", qint64(i % 5 == 0 ? 1 : 0)},
                 {"category", i % 7 == 0 ? QString() : QStringLiteral("Cat %1").arg(i % 4)},
                 {"brand", i % 3 == 0 ? QString() : QStringLiteral("Marca %1").arg(i % 5)}},
                "id = ?", {id});
            products << Sold{id, code, 10 + i * 3.37, i % 5 == 0};
        }
        for (const char* name : {"Ana", "Luis"})
            users << f.db().insert("users", {{"name", QString::fromLatin1(name)},
                                             {"username", QString::fromLatin1(name).toLower()},
                                             {"pin", QStringLiteral("x")}});
        for (int day = 0; day < kDays; ++day)
            fillDay(kFirst.addDays(day));
    }

    SalesFixture f;

private:
    struct Sold {
        qint64 id;
        QString code;
        double price;
        bool exempt;
    };

    // Gives a number from 0 to below - 1, so below must be at least 1. The draws share one
    // generator with a fixed seed, which makes a failure repeatable; adding or moving a call
    // changes all the data generated after it.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    void fillDay(const QDate& day) {
        SaleRepository sales;
        for (int n = 0; n < kSalesPerDay; ++n) {
            // Spreads the sales from midnight to late evening: sale 0 falls at 00:00:00, exactly
            // on the start of the range, sale 1 at 00:05:45 and sale 249 at 23:54:13.
            clock.set(QDateTime(day, QTime(0, 0)).addSecs(n * 86399 / kSalesPerDay));
            QList<SaleItem> items;
            double lines = 0;
            // One to four lines; the count is drawn once, before the loop. expectIdentities relies
            // on this maximum of four.
            for (int l = 0, count = 1 + pick(4); l < count; ++l) {
                const Sold& p = products.at(pick(products.size()));
                SaleItem item = SalesFixture::line(p.code, 1 + pick(3), p.price, p.exempt);
                item.productId = p.id;
                // About one line in six is sold as a pack of six at six times the unit price, so
                // quantity and stock units differ.
                if (pick(6) == 0) {
                    item.unitName = QStringLiteral("Caja");
                    item.unitFactor = 6;
                    item.price = p.price * 6;
                }
                lines += item.qty * item.price;
                items << item;
            }
            SaleOptions options;
            // A third of the sales draw a discount of 0 to 14 % of their lines, which rarely
            // divides evenly among them. The tip is a tenth of the lines before the discount.
            if (pick(3) == 0)
                options.discount = Money::roundCents(lines * pick(15) / 100.0);
            if (pick(4) == 0)
                options.tip = Money::roundCents(lines * 0.1);
            if (pick(5) != 0 && !users.isEmpty())
                options.userId = users.at(pick(users.size()));
            const Sale sale = sales.create(std::nullopt, items, options);
            // The else keeps the cases apart: a voided sale gets no return. The clock is not moved
            // in between, so void and return carry on at the moment of the sale.
            if (pick(20) == 0) {
                sales.voidSale(QStringLiteral("error"), *sale.id, std::nullopt,
                               QStringLiteral("Ana"));
            } else if (pick(15) == 0) {
                ReturnItem back;
                back.productId = items.first().productId;
                back.code = items.first().code;
                back.name = items.first().name;
                back.qty = 1;
                // Half the price of the sold unit, a pack if the line was one, so the refund stays
                // a partial one.
                back.price = Money::roundCents(items.first().price / 2);
                back.unitName = items.first().unitName;
                back.unitFactor = items.first().unitFactor;
                ReturnRepository().create({back}, QString(), QStringLiteral("Efectivo"), *sale.id,
                                          sale.reference, std::nullopt, QStringLiteral("Ana"));
            }
        }
        // The purchase is inserted directly, without passing through a repository, and its date
        // falls inside the day's range.
        const qint64 purchase = f.db().insert(
            "purchases", {{"reference", QString(QStringLiteral("C-") + day.toString(Qt::ISODate))},
                          {"date", DateTimeText::isoLocal(QDateTime(day, QTime(7, 0)))}});
        for (int l = 0; l < 12; ++l) {
            const Sold& p = products.at(pick(products.size()));
            const double total = Money::roundCents(pick(10000) / 7.0);
            f.db().insert("purchase_items",
                          {{"purchase_id", purchase},
                           {"product_id", l % 5 == 0 ? QVariant() : QVariant(p.id)},
                           {"code", p.code},
                           {"name", p.code},
                           {"qty", 1.0},
                           {"cost", total},
                           {"total", total}});
        }
    }

    FixedClock clock{QDateTime(kFirst, QTime(0, 0))};
    std::mt19937 random{68};
    QList<Sold> products;
    QList<qint64> users;
};

// The range includes both ends, and days must be the number of calendar days it covers, because
// the chart is asked for that many days ending on the last one.
void expectIdentities(AppDb& db, const QDateTime& from, const QDateTime& to, int days) {
    ReportRepository reports;
    const SalesSummary summary = reports.summary(from, to);
    const qint64 gross = cents(summary.gross);
    // Without sales the identities would hold trivially as zero equals zero.
    ASSERT_GT(summary.count, 0);
    // With at most four lines per sale, count * 4 + 1 is above any possible number of rows, so the
    // limit cannot cut off revenue.
    EXPECT_EQ(revenueCents(reports.byProduct(from, to, summary.count * 4 + 1)), gross);
    EXPECT_EQ(revenueCents(reports.byCategory(from, to)), gross);
    EXPECT_EQ(revenueCents(reports.byBrand(from, to)), gross);
    const IsvDeclaration isv = reports.isvDeclaration(from, to);
    EXPECT_EQ(cents(isv.salesTaxed) + cents(isv.salesExempt) + cents(isv.isvCharged), gross);

    // The sellers sold the sales without ISV, less each refund without the ISV it held.
    double sellers = 0;
    for (const SellerRow& row : reports.bySeller(from, to))
        sellers += row.netSales;
    // Prices include ISV, so the tax inside a refund is taxed * rate / (100 + rate): of 115 at 15
    // % it is 15, leaving 100. It is rounded once per return, hence the grouping by return.
    double refundedWithoutIsv = 0;
    for (const Row& refund :
         db.rawQuery("SELECT TOTAL(ri.total) AS t, TOTAL(CASE WHEN ri.exempt = 0 THEN ri.total "
                     "END) AS taxed FROM returns r JOIN return_items ri ON ri.return_id = r.id "
                     "WHERE r.date >= ? AND r.date <= ? GROUP BY r.id",
                     {DateTimeText::isoLocal(from), DateTimeText::isoLocal(to)}))
        refundedWithoutIsv += refund.toDouble("t") - Money::roundCents(refund.toDouble("taxed") *
                                                                       isv.rate / (100 + isv.rate));
    EXPECT_EQ(cents(sellers), cents(isv.salesTaxed) + cents(isv.salesExempt) -
                                  cents(refundedWithoutIsv));
    EXPECT_EQ(cents(reports.salesBookTotals(from, to).total), gross);
    const TaxSummary tax = reports.taxSummary(from, to);
    EXPECT_EQ(cents(tax.taxedBase), cents(isv.salesTaxed));
    EXPECT_EQ(cents(tax.isv), cents(summary.tax));

    // The LEFT JOIN keeps lines without a product, and COALESCE counts them as taxed. Their total
    // includes the tax, so it must equal base plus ISV.
    const double taxedPurchases = RowFields::firstNumber(
        db.rawQuery("SELECT SUM(pi.total) AS t FROM purchase_items pi JOIN purchases pu ON pu.id = "
                    "pi.purchase_id LEFT JOIN products p ON p.id = pi.product_id "
                    "WHERE COALESCE(p.exempt, 0) = 0 AND pu.date >= ? AND pu.date <= ?",
                    {DateTimeText::isoLocal(from), DateTimeText::isoLocal(to)}));
    EXPECT_EQ(cents(isv.purchasesTaxed) + cents(isv.isvPaid), cents(taxedPurchases));

    double byDay = 0;
    for (const DayTotal& day : reports.salesByDay(days, to.date()))
        byDay += day.total;
    // Both sides are net of returns, unlike gross above.
    EXPECT_EQ(cents(byDay), cents(summary.sold().net())) << "the chart adds up to the net sales";
}

}  // namespace

// Single days and the whole range are both needed: roundings that agree within a day can still
// drift apart when eight days, 2000 sales in all, are summed.
TEST(ReportIdentities, EveryViewOfTheSalesAddsUpToTheCent) {
    GeneratedCompany company;
    const QDate last = kFirst.addDays(kDays - 1);
    for (QDate day = kFirst; day <= last; day = day.addDays(1)) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        expectIdentities(company.f.db(), QDateTime(day, QTime(0, 0)),
                         QDateTime(day, QTime(23, 59, 59, 999)), 1);
    }
    SCOPED_TRACE("the whole range");
    expectIdentities(company.f.db(), QDateTime(kFirst, QTime(0, 0)),
                     QDateTime(last, QTime(23, 59, 59, 999)), kDays);
}
