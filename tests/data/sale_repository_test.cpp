/*
 * Follows a sale through SaleRepository: create works out amounts, settles payments, draws the
 * reference, moves stock, serials and points and logs the activity, and voidSale takes stock and
 * serials back. SaleRepository is handed no database and works on the one SalesFixture prepares,
 * so the fixture is built first. Results are checked both on the returned Sale and on what was
 * stored, and refusals also by what stayed unchanged.
 */
#include "sales_fixture.h"

#include "core/money.h"
#include "core/user_error.h"
#include "data/catalogue/serial_repository.h"
#include "data/sales/document_reference.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"

#include "support/fixed_clock.h"
#include "support/message_of.h"

#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

// -1 tells a missing row from a stored 0, since the taxes and stock expected here are not
// negative.
double columnOf(AppDb& db, const QString& sql, const QVariantList& args = {}) {
    const Rows rows = db.rawQuery(sql, args);
    return rows.isEmpty() ? -1 : rows.first().toDouble(rows.first().columns().first());
}

}  // namespace

ON_BOTH_EXECUTORS(SaleCreate);
ON_BOTH_EXECUTORS(SaleVoid);

TEST_P(SaleCreate, AmountsSpreadTheDiscountAndTheTip) {
    // Prices include the tax: 115 at 15 % is 100 plus 15. A discount is spread in proportion:
    // 16.50 is a tenth of 165, so the taxable line drops to 103.50 (90 + 13.50) and the exempt one
    // to 45, giving a subtotal of 135. An untaxed tip only adds to the total, while a taxed one is
    // split as well: 125 / 1.15 = 108.70, leaving 16.30. A negative tip counts as 0.
    const struct {
        double exemptPrice, rate, discount, tip;
        bool tipTaxed;
        double subtotal, tax, total, taxableLineTax;
    } cases[] = {
        {50, 15, 0, 0, false, 150, 15, 165, 15},
        {50, 15, 16.50, 0, false, 135, 13.50, 148.50, 13.50},
        {50, 0, 0, 0, false, 165, 0, 165, 0},
        {0, 15, 0, 10, false, 100, 15, 125, 15},
        {0, 15, 0, 10, true, 108.70, 16.30, 125, 15},
        {50, 15, 0, -5, false, 150, 15, 165, 15},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case, because it takes the rate and the SQL below finds a line by
        // its code alone.
        SalesFixture f(c.rate);
        f.setBusiness("tip_taxed", qint64(c.tipTaxed ? 1 : 0));
        f.addProduct("T", 10, Product::kTypeProduct, 115);
        f.addProduct("E", 10, Product::kTypeProduct, 50);
        SaleOptions options;
        options.discount = c.discount;
        options.tip = c.tip;
        QList<SaleItem> lines = {SalesFixture::line("T", 1, 115)};
        if (c.exemptPrice > 0)
            lines << SalesFixture::line("E", 1, c.exemptPrice, true);
        const Sale sale = SaleRepository().create(std::nullopt, lines, options);
        const std::string label = "rate " + std::to_string(c.rate) + " discount " +
                                  std::to_string(c.discount) + " tip " + std::to_string(c.tip);
        EXPECT_DOUBLE_EQ(sale.subtotal, c.subtotal) << label;
        EXPECT_DOUBLE_EQ(sale.tax, c.tax) << label;
        EXPECT_DOUBLE_EQ(sale.total, c.total) << label;
        EXPECT_DOUBLE_EQ(sale.tip, std::max(c.tip, 0.0)) << label;
        // Tax on the tip goes into the sale's tax and not the line's: 16.30 against 15.
        EXPECT_NEAR(columnOf(f.db(), "SELECT tax FROM sale_items WHERE code = 'T'"),
                    c.taxableLineTax, 1e-9)
            << label;
        if (c.exemptPrice > 0) {
            EXPECT_DOUBLE_EQ(columnOf(f.db(), "SELECT tax FROM sale_items WHERE code = 'E'"), 0);
        }
    }
}

TEST_P(SaleCreate, PaymentsSettleStatusAndLabel) {
    // Each sale comes to 100. With neither payments nor paid, it is settled in full by one cash
    // row; a paid of 0 leaves it all on credit with no row. Two methods read Mixto, an amount
    // still owing adds Crédito, and a payment of 0 gets no row. 99.995 rounds to 100.00 and
    // settles the sale.
    const struct {
        QList<SalePayment> payments;
        std::optional<double> paid;
        QString status, label;
        double paidTotal;
        int rows;
        double change = 0;  // handed back: in the sale's paid, in no payment row
    } cases[] = {
        {{}, std::nullopt, "paid", "Efectivo", 100, 1},
        {{}, 0.0, "credit", "Crédito", 0, 0},
        {{{"Tarjeta", 40, "**** 1234"}}, std::nullopt, "credit", "Tarjeta / Crédito", 40, 1},
        {{{"Efectivo", 50, ""}, {"Tarjeta", 50, ""}}, std::nullopt, "paid", "Mixto", 100, 2},
        {{{"Efectivo", 30, ""}, {"Tarjeta", 20, ""}, {"Efectivo", 0, ""}},
         std::nullopt,
         "credit",
         "Mixto / Crédito",
         50,
         2},
        {{{"Efectivo", 99.995, ""}}, std::nullopt, "paid", "Efectivo", 100, 1},
        {{{"Efectivo", 100, ""}}, std::nullopt, "paid", "Efectivo", 150, 1, 49.999},
    };
    for (const auto& c : cases) {
        SalesFixture f(0);
        f.addProduct("A", 10);
        SaleOptions options;
        options.payments = c.payments;
        options.paid = c.paid;
        options.change = c.change;
        const Sale sale =
            SaleRepository().create(std::nullopt, {SalesFixture::line("A", 1, 100)}, options);
        EXPECT_EQ(sale.status, c.status) << c.label.toStdString();
        EXPECT_EQ(sale.paymentMethod, c.label);
        EXPECT_DOUBLE_EQ(sale.paid, c.paidTotal) << c.label.toStdString();
        EXPECT_EQ(f.countOf("sale_payments"), c.rows) << c.label.toStdString();
        double stored = 0;
        for (const SalePayment& payment : SaleRepository().paymentsOf(*sale.id))
            stored += payment.amount;
        // Change of 49.999 rounds to 50.00, so paid holds the 150 handed over while the payment
        // rows add up to the 100 kept.
        EXPECT_DOUBLE_EQ(stored, c.paidTotal - Money::roundCents(c.change))
            << c.label.toStdString();
        EXPECT_DOUBLE_EQ(SaleRepository().recent(1).first().paid, c.paidTotal);
    }
}

TEST_P(SaleCreate, WritesTheWholeSaleWithItsReferenceStockAndActivity) {
    // In the last millisecond of the year, a reference dated from any later moment than the sale's
    // would carry another day and year.
    const FixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)));
    SalesFixture f;
    f.addProduct("A", 10);
    // The counter holds the last number used, so 41 makes this sale 0042.
    f.setMeta("sale_seq", "41");
    SaleOptions options;
    options.userName = "Ana";
    options.caiNumber = "000-001-01-00000007";
    const Sale sale =
        SaleRepository().create(std::nullopt, {SalesFixture::line("A", 3, 20)}, options);
    EXPECT_EQ(sale.reference, "V-261231-0042") << "the day of the sale's own moment";
    EXPECT_EQ(f.meta("sale_seq"), "42");
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 7);
    EXPECT_EQ(f.countOf("stock_moves"), 1);
    const Sale stored = SaleRepository().recent(1).first();
    EXPECT_EQ(stored.id, sale.id);
    EXPECT_EQ(stored.date, clock.now());
    EXPECT_EQ(stored.caiNumber, "000-001-01-00000007");
    EXPECT_EQ(SaleRepository().itemsOf(*sale.id).first().code, "A");
    EXPECT_EQ(f.lastActivity(), "Cobró una venta de 60.00");

    // Paying 10 of 20 puts the sale on credit, which changes the activity text.
    options.paid = 10;
    SaleRepository().create(std::nullopt, {SalesFixture::line("A", 1, 20)}, options);
    EXPECT_EQ(f.lastActivity(), "Cobró una venta de 20.00 (al crédito)");
    EXPECT_EQ(f.meta("sale_seq"), "43") << "the counter never restarts";
}

TEST_P(SaleCreate, ReferenceFormatGrowsPastFourDigits) {
    // Four digits is a minimum width filled with zeros, not a limit: 12345 is written whole.
    EXPECT_EQ(DocumentReference::format("V-", QDate(2025, 3, 14), 42), "V-250314-0042");
    EXPECT_EQ(DocumentReference::format("D-", QDate(2025, 3, 14), 12345), "D-250314-12345");
}

TEST_P(SaleCreate, EmptySaleIsRefusedBeforeAnythingIsWritten) {
    SalesFixture f;
    EXPECT_EQ(messageOf([] { SaleRepository().create(std::nullopt, {}); }),
              "La venta no tiene productos.");
    // Null means no sale has drawn a number yet on this new fixture.
    EXPECT_TRUE(f.meta("sale_seq").isNull());
}

TEST_P(SaleCreate, ASerialAlreadySoldRollsTheWholeSaleBack) {
    SalesFixture f;
    const qint64 id = f.addProduct("CEL", 2);
    SerialRepository().addToStock("CEL", id, {"IMEI1"});
    SaleItem phone = SalesFixture::line("CEL", 1, 5000);
    // Serials match regardless of case, and the message below names the stored IMEI1.
    phone.serial = "imei1";
    SaleRepository().create(std::nullopt, {phone});
    EXPECT_TRUE(SerialRepository().byExact("IMEI1")->sold());
    const QString seq = f.meta("sale_seq");
    // One unit is still in stock, so it is the serial that stops this sale, and whatever the
    // attempt had written must go with it.
    EXPECT_EQ(messageOf([&] { SaleRepository().create(std::nullopt, {phone}); }),
              "Este número ya está vendido: IMEI1.");
    EXPECT_EQ(f.countOf("sales"), 1);
    EXPECT_EQ(f.countOf("sale_items"), 1);
    EXPECT_EQ(f.countOf("sale_payments"), 1);
    EXPECT_DOUBLE_EQ(f.stockOf("CEL"), 1);
    EXPECT_EQ(f.meta("sale_seq"), seq) << "a sale rolled back gives its reference back";
}

TEST_P(SaleCreate, SerialIsMarkedEvenWithoutStockAndVariantsSkipTheFactor) {
    SalesFixture f;
    const qint64 id = f.addProduct("CEL", 2);
    SerialRepository().addToStock("CEL", id, {"S9"});
    const qint64 variant =
        f.db().insert("product_variants",
                      {{"product_id", id}, {"code", "CEL-R"}, {"name", "Rojo"}, {"stock", 10.0}});
    SaleItem phone = SalesFixture::line("CEL", 1, 100);
    phone.serial = "S9";
    SaleItem red = SalesFixture::line("CEL-R", 2, 100);
    red.variantId = variant;
    // A variant ignores the factor: its stock goes 10 − 2 = 8, where 2 × 6 would have left −2.
    red.unitFactor = 6;
    SaleOptions noStock;
    // CEL stays at 2, but the serial must still be marked, or the same phone could be sold again.
    noStock.adjustStock = false;
    SaleRepository().create(std::nullopt, {phone}, noStock);
    EXPECT_TRUE(SerialRepository().byExact("S9")->sold());
    EXPECT_DOUBLE_EQ(f.stockOf("CEL"), 2);
    SaleRepository().create(std::nullopt, {red});
    EXPECT_DOUBLE_EQ(columnOf(f.db(), "SELECT stock FROM product_variants WHERE id = ?", {variant}),
                     8);
}

TEST_P(SaleCreate, LoyaltyMovesTheBalanceOnceAndNeverBelowZero) {
    SalesFixture f(0);
    f.addProduct("A", 100);
    const qint64 ana = f.addCustomer("Ana", 3);
    const qint64 walkIn =
        f.db().rawQuery("SELECT id FROM customers WHERE is_default = 1").first().toInt("id");
    SaleOptions redeem;
    // While loyalty is off, asking for 10 against a balance of 3 is neither refused nor applied,
    // and the sale goes through.
    redeem.pointsRedeemed = 10;
    SaleRepository().create(ana, {SalesFixture::line("A", 1, 20)}, redeem);
    EXPECT_EQ(f.pointsOf(ana), 3) << "loyalty off";
    f.setMeta("loyalty_enabled", "1");
    EXPECT_EQ(
        messageOf([&] { SaleRepository().create(ana, {SalesFixture::line("A", 1, 20)}, redeem); }),
        "El cliente tiene 3 puntos: no se pueden canjear 10.");
    EXPECT_EQ(f.pointsOf(ana), 3) << "more than the balance is refused";
    // A point is earned per full 10: 20 gives 2, and the 99.99 that follows gives 9, not 10,
    // taking the balance from 2 to 11.
    redeem.pointsRedeemed = 3;
    SaleRepository().create(ana, {SalesFixture::line("A", 1, 20)}, redeem);
    EXPECT_EQ(f.pointsOf(ana), 2) << "3 + 2 − 3";
    SaleRepository().create(ana, {SalesFixture::line("A", 1, 99.99)});
    EXPECT_EQ(f.pointsOf(ana), 11);
    // The default customer neither earns nor redeems: 3 points are asked for against a balance of
    // 0, and the sale is not refused.
    SaleRepository().create(walkIn, {SalesFixture::line("A", 1, 500)}, redeem);
    EXPECT_EQ(f.pointsOf(walkIn), 0);
    // An id without a customer row must not stop the sale.
    SaleRepository().create(9999, {SalesFixture::line("A", 1, 500)});
    // A rate of 0 stops earning, so a sale of 500 leaves the 11 as it is.
    f.setMeta("loyalty_earn_per_l", "0");
    SaleRepository().create(ana, {SalesFixture::line("A", 1, 500)});
    EXPECT_EQ(f.pointsOf(ana), 11);
}

TEST_P(SaleVoid, RestocksFreesSerialsAndKeepsTheNumber) {
    SalesFixture f;
    const qint64 id = f.addProduct("CEL", 5);
    SerialRepository().addToStock("CEL", id, {"S1"});
    SaleItem phone = SalesFixture::line("CEL", 1, 200);
    phone.serial = "S1";
    SaleOptions options;
    options.caiNumber = "000-001-01-00000009";
    // The payments list wins over paid: 230 covers 200 + 30, so the sale counts as paid in full
    // despite the 0.
    options.paid = 0;
    options.payments = {{"Efectivo", 230, ""}};
    const Sale sale =
        SaleRepository().create(std::nullopt, {phone, SalesFixture::line("CEL", 1, 30)}, options);
    EXPECT_DOUBLE_EQ(f.stockOf("CEL"), 3);
    SaleRepository().voidSale("  cliente se arrepintió ", *sale.id, 1, "Ana");
    const Sale voided = SaleRepository().recent(1).first();
    EXPECT_TRUE(voided.isVoided());
    EXPECT_EQ(voided.voidReason, "cliente se arrepintió");
    EXPECT_EQ(voided.voidedBy, 1);
    // The amount paid and the caiNumber stay on the voided row, while the two units go back, 3 + 2
    // = 5, and S1 becomes returned.
    EXPECT_DOUBLE_EQ(voided.paid, 230);
    EXPECT_EQ(voided.caiNumber, "000-001-01-00000009");
    EXPECT_DOUBLE_EQ(f.stockOf("CEL"), 5);
    EXPECT_TRUE(SerialRepository().byExact("S1")->returned());
    EXPECT_EQ(f.lastActivity(),
              "Anuló la factura 000-001-01-00000009 por 230.00. Motivo: cliente se arrepintió");
}

TEST_P(SaleVoid, RefusesWhatItCannotVoid) {
    SalesFixture f(0);
    f.addProduct("A", 10);
    const Sale sale = SaleRepository().create(std::nullopt, {SalesFixture::line("A", 1, 100)});
    // Spaces alone count as no reason, because the text is trimmed first.
    EXPECT_EQ(messageOf([&] { SaleRepository().voidSale("   ", *sale.id, 1, "Ana"); }),
              "Hay que decir por qué se anula la factura.");
    EXPECT_EQ(messageOf([&] { SaleRepository().voidSale("x", 999, 1, "Ana"); }),
              "Esa factura ya no existe.");
    SaleRepository().voidSale("error", *sale.id, 1, "Ana");
    EXPECT_EQ(messageOf([&] { SaleRepository().voidSale("otra vez", *sale.id, 1, "Ana"); }),
              "Esa factura ya estaba anulada.");
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 10) << "restocked once";

    SaleOptions downPayment;
    // 30 of 100 makes a credit sale with money already received. Unlike the fully paid sale above
    // it cannot be voided, and the refusal must leave it as it was.
    downPayment.paid = 30;
    const Sale credit =
        SaleRepository().create(std::nullopt, {SalesFixture::line("A", 1, 100)}, downPayment);
    EXPECT_EQ(messageOf([&] { SaleRepository().voidSale("x", *credit.id, 1, "Ana"); }),
              "Esta factura ya tiene abonos recibidos, así que no se puede anular: ese dinero ya "
              "entró a la caja. Hacé una nota de crédito y devolvé el pago.");
    EXPECT_FALSE(SaleRepository().recent(1).first().isVoided());
}
