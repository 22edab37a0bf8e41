/*
 * Tests the limits ReturnRepository::create puts on a return: quantity and money are held to what
 * the matching sale line still has left. The fixture sells one product in two presentations, and
 * the tests hand in returns whose price, factor or unit name disagree with that sale. Refusals are
 * checked by their exact message and by stock, tables and counter staying put. Accepted returns
 * build on one another within a test, so the order of the calls matters.
 */
#include "sales_fixture.h"

#include "data/sales/return_repository.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"

#include "support/message_of.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A sale of 2 units at 10 and 1 box of 12 at 100 of the same product (stock
// 100 → 86, total 120); returns are measured against its stored lines.
class ReturnLimits : public ::testing::Test {
protected:
    // Both lines share code and product and differ in unit name, price and factor, so a return has
    // to be matched by presentation too. Stock falls by 2 × 1 + 1 × 12 = 14.
    ReturnLimits() {
        productId = f.addProduct("A", 100);
        SaleItem units = SalesFixture::line("A", 2, 10);
        units.productId = productId;
        SaleItem box = SalesFixture::line("A", 1, 100);
        box.productId = productId;
        box.unitName = "Caja";
        box.unitFactor = 12;
        sale = SaleRepository().create(std::nullopt, {units, box});
    }

    // Leaves the product id unset and takes the factor as given, so a test can pass a wrong one
    // and see which value is used. An empty unitName means the line sold by the unit.
    static ReturnItem back(double qty, double price, const QString& unitName = {},
                           double unitFactor = 1) {
        ReturnItem item;
        item.code = "A";
        item.name = "Producto A";
        item.qty = qty;
        item.price = price;
        item.unitName = unitName;
        item.unitFactor = unitFactor;
        return item;
    }
    SaleReturn give(const QList<ReturnItem>& items) {
        return ReturnRepository().create(items, "", "Efectivo", *sale.id, sale.reference, 1, "Ana");
    }
    // COALESCE turns the NULL that SUM gives over no rows into 0.
    double refunded() {
        return f.db()
            .rawQuery("SELECT COALESCE(SUM(total),0) AS t FROM returns")
            .first()
            .toDouble("t");
    }

    SalesFixture f;
    qint64 productId = 0;
    Sale sale;
};

}  // namespace

TEST_F(ReturnLimits, RefusesWhatTheSaleDidNotSellAndChangesNothing) {
    ASSERT_DOUBLE_EQ(f.stockOf("A"), 86);
    ASSERT_DOUBLE_EQ(sale.total, 120);
    const struct {
        const char* label;
        QList<ReturnItem> items;
        const char* sentence;
    } cases[] = {
        {"three boxes of the one sold",
         {back(3, 100, "Caja", 12)},
         "No se puede devolver más de lo vendido: de Producto A quedan 1 por devolver."},
        {"the units at a made-up price and factor",
         {back(2, 999, {}, 12)},
         "No se puede devolver más de lo vendido: de Producto A quedan L 20.00 por devolver."},
        {"a box and a half split over two lines",
         {back(1, 100, "Caja"), back(0.5, 100, "Caja")},
         "No se puede devolver más de lo vendido: de Producto A quedan 1 por devolver."},
        {"a presentation the sale never had",
         {back(1, 10, "Fardo", 24)},
         "No se puede devolver más de lo vendido: de Producto A quedan 0 por devolver."},
        {"a price that is no number",
         {back(1, std::numeric_limits<double>::quiet_NaN())},
         "El precio a devolver de Producto A no es válido."},
    };
    // Each case breaks one limit: 3 boxes against 1 sold; 2 × 999 against the 20 paid for the
    // units, though the quantity fits; 1 + 0.5 boxes, which pass singly but not added up; a unit
    // name no line has, so 0 are left. NaN needs its own check, because "greater than the limit"
    // is false for it.
    for (const auto& c : cases)
        EXPECT_EQ(messageOf([&] { give(c.items); }), c.sentence) << c.label;
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 86);
    EXPECT_EQ(f.countOf("returns"), 0);
    EXPECT_EQ(f.countOf("return_items"), 0);
    // An empty counter shows that the refusals drew no return number.
    EXPECT_EQ(f.meta("return_seq"), "");
}

TEST_F(ReturnLimits, TheFactorComesFromTheSaleLine) {
    // The item claims a factor of 12, which would restock 24. The sale line says 1, so stock goes
    // from 86 to 88.
    const SaleReturn units = give({back(2, 10, {}, 12)});
    EXPECT_DOUBLE_EQ(units.total, 20);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 88) << "two units, not two dozen";
    // The opposite error: a claimed factor of 1 still restocks 12, taking 88 to 100.
    const SaleReturn box = give({back(1, 100, "Caja", 1)});
    EXPECT_DOUBLE_EQ(box.total, 100);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 100);
    const Rows stored =
        f.db().rawQuery("SELECT unit_factor, product_id FROM return_items ORDER BY id");
    ASSERT_EQ(stored.size(), 2);
    EXPECT_DOUBLE_EQ(stored.at(0).toDouble("unit_factor"), 1);
    EXPECT_DOUBLE_EQ(stored.at(1).toDouble("unit_factor"), 12);
    EXPECT_EQ(stored.at(1).toInt("product_id"), productId);
    // Both units are back already, so one more is refused even though its price matches.
    EXPECT_EQ(messageOf([&] { give({back(1, 10)}); }),
              "No se puede devolver más de lo vendido: de Producto A quedan 0 por devolver.");
    EXPECT_DOUBLE_EQ(refunded(), 120);
}

TEST_F(ReturnLimits, MoneyLeftShrinksWithEachReturn) {
    // One unit at 10 leaves one unit and L 10.00. A price of 10.02 is then refused over money
    // alone, since the quantity still fits.
    give({back(1, 10)});
    EXPECT_EQ(messageOf([&] { give({back(1, 10.02)}); }),
              "No se puede devolver más de lo vendido: de Producto A quedan L 10.00 por devolver.");
    // Refunding less than was paid is allowed: 10 + 9.50 = 19.50, with both units back in stock.
    give({back(1, 9.5)});
    EXPECT_DOUBLE_EQ(refunded(), 19.5);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 88);
}
