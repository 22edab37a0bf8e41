/*
 * Checks how sale, line and payment records turn into rows and back, and the amounts they work out
 * from their own fields. No database is involved: rows are built by hand for fromMap or taken from
 * toMap.
 */
#include "data/models/sale.h"
#include "data/models/sale_item.h"
#include "data/models/sale_payment.h"

#include <gtest/gtest.h>

TEST(SaleRecords, MissingColumnsReadAsTheirDefaults) {
    const Row row = {{"reference", "V-250314-0001"},
                     {"date", "2025-03-14T10:00:00.000"},
                     {"subtotal", qint64(100)},
                     {"total", 115.0}};
    const Sale sale = Sale::fromMap(row);
    EXPECT_FALSE(sale.id);
    EXPECT_DOUBLE_EQ(sale.discount, 0);
    EXPECT_DOUBLE_EQ(sale.tax, 0);
    EXPECT_DOUBLE_EQ(sale.paid, 0);
    EXPECT_DOUBLE_EQ(sale.tip, 0);
    EXPECT_EQ(sale.status, "paid");
    EXPECT_EQ(sale.paymentMethod, "Efectivo");
    EXPECT_TRUE(sale.caiNumber.isEmpty() && sale.voidedAt.isEmpty() && sale.note.isEmpty());
    // Defaults filled in on reading must survive being written and read again.
    EXPECT_EQ(Sale::fromMap(sale.toMap()).toMap(), sale.toMap());
}

TEST(SaleRecords, BalanceStaysWithinZeroAndTheTotal) {
    Sale sale;
    sale.total = 100;
    sale.paid = 130;
    EXPECT_DOUBLE_EQ(sale.balance(), 0);
    sale.paid = 40;
    sale.status = Sale::kCredit;
    EXPECT_DOUBLE_EQ(sale.balance(), 60);
    EXPECT_TRUE(sale.isCredit());
    // The status is still kCredit with 60 unpaid; voidedAt alone ends the debt.
    sale.voidedAt = "2025-03-14T11:00:00.000";
    EXPECT_DOUBLE_EQ(sale.balance(), 0);
    EXPECT_FALSE(sale.isCredit());
}

TEST(SaleRecords, LineRowCarriesItsNetTotalListPriceAndFactor) {
    SaleItem item;
    item.code = "A1";
    item.name = "Arroz";
    item.qty = 3;
    item.price = 20;
    item.discount = 5;
    item.unitFactor = 0;
    // The sale id and the tax come from the caller. The rest derives from the line: 3 × 20 − 5 =
    // 55, the price as list price because none was set, and 1 in place of the factor 0.
    const Row row = item.toMap(7, 1.5);
    EXPECT_DOUBLE_EQ(row.toDouble("total"), 55);
    EXPECT_DOUBLE_EQ(row.toDouble("tax"), 1.5);
    EXPECT_DOUBLE_EQ(row.toDouble("list_price"), 20);
    EXPECT_DOUBLE_EQ(row.toDouble("unit_factor"), 1);
    EXPECT_EQ(row.toInt("sale_id"), 7);
    EXPECT_DOUBLE_EQ(item.unitPaid(), 55.0 / 3);
    // With no quantity to divide by, unitPaid falls back to the price.
    item.qty = 0;
    EXPECT_DOUBLE_EQ(item.unitPaid(), 20);
}

TEST(SaleRecords, SavingAddsThePromotionAndTheLineDiscount) {
    SaleItem item;
    item.qty = 2;
    item.price = 20;
    item.listPrice = 25;
    // (25 − 20) × 2 = 10. A list price of 18, below the price of 20, then counts as no promotion
    // rather than −4, which leaves the line discount of 4.
    EXPECT_DOUBLE_EQ(item.saving(), 10);
    item.listPrice = 18;
    item.discount = 4;
    EXPECT_DOUBLE_EQ(item.saving(), 4);
}

TEST(SaleRecords, ExemptReadsTrueOnlyForOne) {
    const struct {
        QVariant stored;
        bool exempt;
    } cases[] = {{qint64(1), true}, {qint64(0), false}, {qint64(2), false}, {QVariant(), false}};
    for (const auto& c : cases) {
        const Row row = {
            {"code", "A"}, {"name", "B"}, {"qty", 1.0}, {"price", 2.0}, {"exempt", c.stored}};
        EXPECT_EQ(SaleItem::fromMap(row).exempt, c.exempt) << c.stored.toString().toStdString();
    }
}

TEST(SaleRecords, PaymentReadsDefaultsAndRefusesAForeignDate) {
    // A null method and an absent amount fall back to defaults, while a date or sale id that
    // cannot be read throws.
    const SalePayment p = SalePayment::fromMap({{"id", qint64(1)}, {"method", QVariant()}});
    EXPECT_EQ(p.method, "Efectivo");
    EXPECT_DOUBLE_EQ(p.amount, 0);
    EXPECT_THROW(SalePayment::fromMap({{"date", "ayer"}}), std::exception);
    EXPECT_THROW(SalePayment::fromMap({{"sale_id", "x"}}), std::exception);
}
