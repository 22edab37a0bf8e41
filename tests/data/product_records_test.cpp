/*
 * Checks how product, variant, unit and combo component records are read from database rows and
 * written back, without opening a database. The tests build records from literal maps or by
 * setting fields, then look at the resulting fields, helper answers and columns. They share no
 * state, so they can run in any order.
 */
#include "data/models/combo_component.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "data/models/product_variant.h"
#include "db/db_error.h"

#include <gtest/gtest.h>

TEST(ProductRecords, MissingColumnsTakeTheTableDefaults) {
    const Product p = Product::fromMap({{"code", "A1"}, {"name", "Arroz"}, {"price", 10.0}});
    EXPECT_FALSE(p.id);
    EXPECT_EQ(p.category, "General");
    EXPECT_EQ(p.unit, "Unidad");
    EXPECT_EQ(p.type, "product");
    EXPECT_EQ(p.stock, 0);
    EXPECT_FALSE(p.exempt);
    EXPECT_TRUE(p.tracksStock());
}

TEST(ProductRecords, RequiredColumnsRefuseTheRow) {
    EXPECT_THROW(Product::fromMap({{"name", "Arroz"}, {"price", 10.0}}), DbError);
    EXPECT_THROW(Product::fromMap({{"code", "A"}, {"name", "Arroz"}, {"price", QVariant()}}),
                 DbError);
    // Text that is no number is refused like a missing or null price, rather than being read as 0.
    EXPECT_THROW(Product::fromMap({{"code", "A"}, {"name", "Arroz"}, {"price", "diez"}}), DbError);
    EXPECT_THROW(ComboComponent::fromMap({{"code", "A"}}), DbError);
}

TEST(ProductRecords, FlagsAreTrueOnlyForOne) {
    struct Case {
        QVariant stored;
        bool exempt;
    };
    // The flag is not a plain "non-zero" test: 2 reads as false. A stored 1.7 still counts as 1,
    // and null reads as false instead of refusing the row.
    for (const Case& c :
         {Case{qint64(1), true}, Case{1.0, true}, Case{1.7, true}, Case{qint64(2), false},
          Case{qint64(0), false}, Case{QVariant(), false}}) {
        const Product p =
            Product::fromMap({{"code", "A"}, {"name", "n"}, {"price", 1.0}, {"exempt", c.stored}});
        EXPECT_EQ(p.exempt, c.exempt) << c.stored.toString().toStdString();
    }
}

TEST(ProductRecords, PricesKeepTheLevelsAboveZero) {
    Product p;
    p.price = 0;
    p.price2 = 15;
    p.price4 = 12;
    // A level at zero is skipped even when it is the base price, and the rest keep their level
    // order, so 15 stays ahead of 12.
    EXPECT_EQ(p.prices(), QList<double>({15, 12}));
    EXPECT_TRUE(p.hasMultiplePrices());
    Product single;
    single.price = 10;
    EXPECT_EQ(single.prices(), QList<double>({10}));
    EXPECT_FALSE(single.hasMultiplePrices());
}

TEST(ProductRecords, TypesAreComparedExactly) {
    Product p;
    p.type = "Combo";
    // An unknown type is no kind at all: "Combo" is not a combo, and it does not fall back to a
    // product that keeps stock either.
    EXPECT_FALSE(p.isCombo());
    EXPECT_FALSE(p.isService());
    EXPECT_FALSE(p.tracksStock());
}

TEST(ProductRecords, ToMapWritesEveryColumnInOrderAndRoundTrips) {
    Product p;
    p.id = 3;
    p.code = "A";
    p.name = "Arroz";
    p.price = 10;
    p.hasSerials = true;
    const Row row = p.toMap();
    // List equality includes the order, so a column that is added, dropped or moved in toMap has
    // to be changed here too.
    EXPECT_EQ(row.columns(),
              QStringList({"id",        "code",     "name",         "category",   "unit",
                           "price",     "cost",     "stock",        "exempt",     "image_path",
                           "price2",    "price3",   "price4",       "fraction",   "type",
                           "min_stock", "location", "brand",        "quick_code", "qty2",
                           "qty3",      "qty4",     "skip_kitchen", "has_serials"}));
    EXPECT_EQ(row.value("has_serials").toLongLong(), 1);
    EXPECT_EQ(Product::fromMap(row), p);
    Product fresh = p;
    // Without an id the column is left out of the row, not written as null.
    fresh.id.reset();
    EXPECT_FALSE(fresh.toMap().contains("id"));
}

TEST(ProductRecords, VariantsUnitsAndComponents) {
    ProductVariant v;
    v.productId = 3;
    v.name = "Rojo";
    // The product id passed to toMap wins over the record's own: 3 is set, 7 is written.
    EXPECT_EQ(v.toMap(7).value("product_id").toLongLong(), 7);

    // The id arrives as the real number 2.0 and still reads as 2, while the missing factor becomes
    // 1.
    const ProductUnit u = ProductUnit::fromMap({{"id", 2.0}, {"name", "Caja"}});
    EXPECT_EQ(u.factor, 1);
    EXPECT_EQ(u.id, 2);
    ProductUnit blanks;
    blanks.name = "  Caja  ";
    blanks.code = " 789 ";
    const Row unitRow = blanks.toMap();
    EXPECT_EQ(unitRow.value("name").toString(), "Caja");
    EXPECT_EQ(unitRow.value("code").toString(), "789");
    EXPECT_FALSE(unitRow.contains("id"));

    // A null quantity counts as 1, and an absent product id stays empty instead of becoming 0.
    const ComboComponent c =
        ComboComponent::fromMap({{"code", "A"}, {"name", "Arroz"}, {"qty", QVariant()}});
    EXPECT_EQ(c.qty, 1);
    EXPECT_FALSE(c.productId);
}
