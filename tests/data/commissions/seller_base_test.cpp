/*
 * Checks that the commission liquidation and the reports' sellers tab agree on a seller's net
 * sales: goods without ISV, less discounts and refunds, with tips and voided sales left out. Sales
 * and returns are stored through their repositories under a fixed clock, and then both reports are
 * read for October 2026. The clock and the business settings decide a sale's date and tax, so they
 * have to be set before the sale is made.
 */
#include "data/finance/commission_repository.h"
#include "data/models/return_item.h"
#include "data/models/sale.h"
#include "data/models/sale_return.h"
#include "data/reports/report_repository.h"
#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/seller_sales.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QDateTime kFrom = QDate(2026, 10, 1).startOfDay();
// Reaches the last millisecond of the 31st, so the range covers the whole closing day.
const QDateTime kTo(QDate(2026, 10, 31), QTime(23, 59, 59, 999));
const QDateTime kMidMonth(QDate(2026, 10, 15), QTime(10, 0));
const QDateTime kLastMonth(QDate(2026, 9, 20), QTime(10, 0));

// Sales and returns made as the counter makes them, at an ISV of 15 %, so the
// stored subtotal, tax, discount and tip are the real ones.
class SellerBaseTest : public OnBothExecutors, protected SellerSales {
protected:
    SellerBaseTest() {
        setBusiness("tax_rate", 15);
        company_.addProduct("T", "Gravado", 115, 100);
        company_.addProduct("E", "Exento", 100, 100, true);
    }

    void setBusiness(const QString& column, const QVariant& value) {
        company_.db().update("business", {{column, value}}, "id = 1");
    }

    // Prices hold the ISV: T at 115 is 100 plus 15 of tax. E is the exempt product, so its 100
    // holds none.
    static SaleItem line(const QString& code, double qty, double price) {
        SaleItem item;
        item.code = code;
        item.name = code;
        item.qty = qty;
        item.price = price;
        item.exempt = code == "E";
        return item;
    }

    Sale sell(qint64 userId, const QList<SaleItem>& items, double discount = 0, double tip = 0) {
        SaleOptions options;
        options.userId = userId;
        options.discount = discount;
        options.tip = tip;
        return SaleRepository().create(std::nullopt, items, options);
    }

    // The sale must already be stored, since its id is dereferenced. The return line carries no
    // exempt flag, yet an amount given back on E has to come off whole, with no ISV taken out of
    // it.
    void giveBack(const Sale& sale, const QString& code, double qty, double price) {
        ReturnItem item;
        item.code = code;
        item.name = code;
        item.qty = qty;
        item.price = price;
        ReturnRepository().create({item}, "Devuelto", SaleReturn::kCreditNote, *sale.id,
                                  sale.reference, sale.userId, "Ana");
    }

    // ADD_FAILURE marks the test as failed without stopping it; the -1 is there so the function
    // can return.
    double commissionBaseOf(qint64 userId) {
        for (const CommissionRow& row : CommissionRepository().liquidation(kFrom, kTo)) {
            if (row.userId == userId)
                return row.netSales;
        }
        ADD_FAILURE() << "no commission row for user " << userId;
        return -1;
    }

    // Finds the row by name and not by id, so the sellers of one test need different names.
    double sellerTabOf(const QString& name) {
        for (const SellerRow& row : ReportRepository().bySeller(kFrom, kTo)) {
            if (row.name == name)
                return row.netSales;
        }
        ADD_FAILURE() << "no sellers row for " << name.toStdString();
        return -1;
    }

    // Declared before the company, so the time is fixed when the company is built and until it is
    // gone.
    FixedClock clock_{kMidMonth};
    TempCompany company_;
};
INSTANTIATE_ON_BOTH_EXECUTORS(SellerBaseTest);

// Each case is one seller's month; the commissions and the reports' sellers
// tab must both give the expected figure.
TEST_P(SellerBaseTest, TheBaseIsWhatWasSoldWithoutIsvOrDiscountsLessRefundsWithoutIsv) {
    struct Case {
        const char* seller;
        std::function<void(qint64 userId)> month;
        double base;
    };
    const Case cases[] = {
        {"Descuento",
         [&](qint64 id) {
             // L 1,150 of lines holding ISV 150, and L 115 off the whole sale.
             const Sale sale = sell(id, {line("T", 10, 115)}, 115);
             // 1,150 less 115 is 1,035 with ISV, and 1,035 / 1.15 is 900.
             EXPECT_DOUBLE_EQ(sale.subtotal, 900);
         },
         900},
        {"Devolucion",
         [&](qint64 id) {
             // Sold: 200 of T without ISV and 100 of E. Given back: 100 of T and 40 of E, which
             // leaves 160.
             const Sale sale = sell(id, {line("T", 2, 115), line("E", 1, 100)});
             giveBack(sale, "T", 1, 115);
             giveBack(sale, "E", 1, 40);
         },
         200 + 100 - 100 - 40},
        {"Mes pasado",
         [&](qint64 id) {
             // The September sale falls outside the range, but its return is made in October and
             // counts there: 100 sold less 300 returned gives -200, so a base can be negative.
             clock_.set(kLastMonth);
             const Sale earlier = sell(id, {line("T", 4, 115)});
             clock_.set(kMidMonth);
             sell(id, {line("T", 1, 115)});
             giveBack(earlier, "T", 3, 115);
         },
         100 - 300},
        {"Propina aparte",
         [&](qint64 id) {
             setBusiness("tip_taxed", 0);
             sell(id, {line("T", 1, 115)}, 0, 10);
         },
         100},
        {"Propina gravada",
         [&](qint64 id) {
             setBusiness("tip_taxed", 1);
             // The tip of 11.5 is 10 plus 1.5 of ISV, which joins the 15 of the goods. The base
             // stays at 100.
             const Sale sale = sell(id, {line("T", 1, 115)}, 0, 11.5);
             EXPECT_DOUBLE_EQ(sale.tax, 16.5) << "the tip brings its own ISV";
             setBusiness("tip_taxed", 0);
         },
         100},
    };
    QList<qint64> ids;
    for (const Case& c : cases) {
        const qint64 id = seller(QString::fromUtf8(c.seller), 10);
        ids << id;
        c.month(id);
    }
    // Read once the months of all the sellers are stored, so a sale or refund credited to the
    // wrong seller shows up too.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString name = QString::fromUtf8(cases[i].seller);
        EXPECT_NEAR(commissionBaseOf(ids[i]), cases[i].base, 1e-9) << cases[i].seller;
        EXPECT_NEAR(sellerTabOf(name), cases[i].base, 1e-9) << cases[i].seller;
    }
}

TEST_P(SellerBaseTest, AVoidedSaleCountsNeitherItsSalesNorItsReturns) {
    const qint64 ana = seller("Ana", 10);
    const Sale kept = sell(ana, {line("T", 2, 115)});
    const Sale voided = sell(ana, {line("T", 4, 115)});
    giveBack(voided, "T", 1, 115);
    // Voided after its return, as a file of an older version may hold it.
    company_.db().update("sales", {{"voided_at", "2026-10-15T11:00:00.000"}}, "id = ?",
                         {*voided.id});
    // 200 sold less 100 returned is 100. If the voided sale's return still counted the result
    // would be 0, and with the voided sale and its return both counted, 400.
    giveBack(kept, "T", 1, 115);
    EXPECT_NEAR(commissionBaseOf(ana), 100, 1e-9);
    EXPECT_NEAR(sellerTabOf("Ana"), 100, 1e-9);
    const QList<SellerRow> tab = ReportRepository().bySeller(kFrom, kTo);
    ASSERT_EQ(tab.size(), 1);
    EXPECT_EQ(tab.first().count, 1);
}

}  // namespace
