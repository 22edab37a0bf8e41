#include "sales_fixture.h"

#include "data/accountant_package.h"
#include "data/models/inventory_totals.h"
#include "data/reports/report_repository.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QDate kDay(2026, 3, 10);

qint64 cents(const QString& amount) {
    return std::llround(amount.toDouble() * 100);
}

// The valued inventory's amount columns (at cost, at price), added row by row
// as printed, beside what its totals line says.
struct ColumnSums {
    qint64 rowsAtCost = 0;
    qint64 rowsAtPrice = 0;
    qint64 totalAtCost = -1;
    qint64 totalAtPrice = -1;
};

ColumnSums sumsOf(const QString& text) {
    ColumnSums sums;
    bool inRows = false;
    for (const QString& line : text.split(u'\n')) {
        const QStringList fields = line.split(u';');
        if (fields.first() == QStringLiteral("Código")) {
            inRows = true;
        } else if (fields.first() == QStringLiteral("TOTALES")) {
            sums.totalAtCost = cents(fields.at(5));
            sums.totalAtPrice = cents(fields.at(7));
        } else if (inRows && fields.size() == 8) {
            sums.rowsAtCost += cents(fields.at(5));
            sums.rowsAtPrice += cents(fields.at(7));
        }
    }
    return sums;
}

}  // namespace

// Stock whose values fall between cents: 3 at 0.335 is 1.005 at cost and 3
// at 0.445 is 1.335 at price, each printed a half cent up.
class InventoryFileTotals : public OnBothExecutors {
protected:
    InventoryFileTotals() {
        for (const char* code : {"A", "B", "C"})
            f.addProduct(code, 3, Product::kTypeProduct, 0.445, 0.335);
    }

    FixedClock clock{QDateTime(kDay, QTime(12, 0))};
    SalesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(InventoryFileTotals);

TEST_P(InventoryFileTotals, TheTotalsLineIsTheSumOfTheRowsAsPrinted) {
    const QList<PackageFile> files = AccountantPackage().build(
        QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(23, 59, 59, 999)), kDay);
    ASSERT_GE(files.size(), 4);
    const QString& text = files[3].text;
    EXPECT_TRUE(text.contains(QStringLiteral("\nA;Producto A;General;3.00;0.34;1.01;0.45;1.34\n")))
        << text.toStdString();
    const ColumnSums sums = sumsOf(text);
    EXPECT_EQ(sums.rowsAtCost, 303);
    EXPECT_EQ(sums.totalAtCost, sums.rowsAtCost) << "not the 3.015 of the unrounded values";
    EXPECT_EQ(sums.rowsAtPrice, 402);
    EXPECT_EQ(sums.totalAtPrice, sums.rowsAtPrice);
    // The inventory tab reads the same totals.
    const InventoryTotals totals = InventoryTotals::of(ReportRepository().inventory());
    EXPECT_EQ(totals.costValue, 3.03);
    EXPECT_EQ(totals.saleValue, 4.02);
    EXPECT_EQ(totals.items, 3);
}
