/*
 * Feeds sales that must be refused to SaleRepository::create, then one at the edge that must still
 * go through. Each refused case starts from the same line of 2 at 10, has a lambda spoil the line
 * or the options, and compares the resulting message with the expected sentence. The cases share
 * one SalesFixture, so the checks after the loop cover them together: a write leaked by any case
 * shows up there.
 */
#include "sales_fixture.h"

#include "data/sales/sale_repository.h"
#include "db/app_exec.h"

#include "support/message_of.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Comparisons such as qty <= 0 or price < 0 are false for NaN, so a plain range test would let it
// through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct BadSale {
    const char* label;
    // Changes the line or the options in place; whatever a case leaves alone keeps its starting
    // value.
    std::function<void(SaleItem&, SaleOptions&)> spoil;
    const char* sentence;
};

}  // namespace

// Input that makes no sale is refused before anything is read or written: no
// sale, line, payment, movement, counter or stock change.
TEST(SaleInput, RefusesWhatMakesNoSaleAndWritesNothing) {
    // Amounts are measured against a line of 2 at 10: a line discount of 21 is one above its
    // 20.00, and a sale discount of 30 exceeds the same 20.00.
    const BadSale cases[] = {
        {"negative quantity", [](SaleItem& i, SaleOptions&) { i.qty = -2; },
         "La cantidad de Producto A tiene que ser mayor que cero."},
        {"zero quantity", [](SaleItem& i, SaleOptions&) { i.qty = 0; },
         "La cantidad de Producto A tiene que ser mayor que cero."},
        {"quantity no number", [](SaleItem& i, SaleOptions&) { i.qty = kNaN; },
         "La cantidad de Producto A tiene que ser mayor que cero."},
        {"quantity past the most a line carries", [](SaleItem& i, SaleOptions&) { i.qty = 10'001; },
         "La cantidad de Producto A pasa de 10,000."},
        {"negative price", [](SaleItem& i, SaleOptions&) { i.price = -10; },
         "El precio de Producto A no puede ser negativo."},
        {"price no number", [](SaleItem& i, SaleOptions&) { i.price = kNaN; },
         "El precio de Producto A no es un número válido."},
        {"infinite price", [](SaleItem& i, SaleOptions&) { i.price = kInfinity; },
         "El precio de Producto A no es un número válido."},
        {"line discount no number", [](SaleItem& i, SaleOptions&) { i.discount = kNaN; },
         "El descuento de Producto A tiene que estar entre cero y el total de la línea."},
        {"line discount above the line", [](SaleItem& i, SaleOptions&) { i.discount = 21; },
         "El descuento de Producto A tiene que estar entre cero y el total de la línea."},
        {"discount no number", [](SaleItem&, SaleOptions& o) { o.discount = kNaN; },
         "El descuento de la venta no es un número válido."},
        {"negative discount", [](SaleItem&, SaleOptions& o) { o.discount = -5; },
         "El descuento de la venta no puede ser negativo."},
        {"discount above the sale", [](SaleItem&, SaleOptions& o) { o.discount = 30; },
         "El descuento (L 30.00) es mayor que la venta (L 20.00)."},
        {"tip no number", [](SaleItem&, SaleOptions& o) { o.tip = kInfinity; },
         "La propina no es un número válido."},
        {"paid no number", [](SaleItem&, SaleOptions& o) { o.paid = kNaN; },
         "El monto pagado no es un número válido."},
        {"payment no number",
         [](SaleItem&, SaleOptions& o) {
             o.payments = {SalePayment{"Efectivo", kNaN, {}}};
         },
         "El monto pagado no es un número válido."},
        {"negative points", [](SaleItem&, SaleOptions& o) { o.pointsRedeemed = -60; },
         "Los puntos canjeados no pueden ser negativos."},
        {"change no number", [](SaleItem&, SaleOptions& o) { o.change = kNaN; },
         "El cambio no es un número válido."},
        {"negative change", [](SaleItem&, SaleOptions& o) { o.change = -5; },
         "El cambio no puede ser negativo."},
        {"change on a card payment",
         [](SaleItem&, SaleOptions& o) {
             o.paymentMethod = "Tarjeta";
             o.change = 5;
         },
         "Solo un pago en efectivo que cubre toda la venta puede dar cambio."},
        {"change on a sale left owing",
         [](SaleItem&, SaleOptions& o) {
             // Only 15 of the 20 is paid, so 5 is still owed and no change can be due.
             o.paid = 15;
             o.change = 5;
         },
         "Solo un pago en efectivo que cubre toda la venta puede dar cambio."},
    };
    SalesFixture f;
    f.addProduct("A", 100);
    const qint64 ana = f.addCustomer("Ana", 100);
    // With loyalty on, redeemed points count, so a -60 let through could move Ana's 100 and the
    // last check would see it.
    f.setMeta("loyalty_enabled", "1");
    for (const BadSale& c : cases) {
        // Built anew for each case, so a spoiled value does not reach the next one and each
        // sentence has a single cause.
        SaleItem line = SalesFixture::line("A", 2, 10);
        SaleOptions options;
        c.spoil(line, options);
        EXPECT_EQ(messageOf([&] { SaleRepository().create(ana, {line}, options); }), c.sentence)
            << c.label;
    }
    for (const char* table :
         {"sales", "sale_items", "sale_payments", "stock_moves", "activity_log"})
        EXPECT_EQ(f.countOf(table), 0) << table;
    EXPECT_EQ(f.meta("sale_seq"), "");
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 100);
    EXPECT_EQ(f.pointsOf(ana), 100);
}

TEST(SaleInput, ADiscountOfTheWholeSaleAndAFreeLineStillSell) {
    SalesFixture f;
    f.addProduct("A", 10);
    SaleOptions options;
    // 20 equals 2 × 10 + 1 × 0, so the discount sits exactly at the limit and the total comes to
    // 0. The free line still takes its unit from stock: 10 − 2 − 1 = 7.
    options.discount = 20;
    const Sale sale = SaleRepository().create(
        std::nullopt, {SalesFixture::line("A", 2, 10), SalesFixture::line("A", 1, 0)}, options);
    EXPECT_DOUBLE_EQ(sale.total, 0);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 7);
}
