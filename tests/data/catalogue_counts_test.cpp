/*
 * Compares two ways of counting the products that use a category, brand or unit: one grouped read
 * for the whole list, and one count per name. The test runs on both executors, since each must
 * fold letter case alike. Products are written first with mixed spellings, then the list entries
 * are created, and finally the two counts are compared entry by entry, with a few fixed numbers to
 * catch both being wrong together.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/brand_repository.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/unit_repository.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

ON_BOTH_EXECUTORS(CatalogueCounts);

namespace {

// A product per value of `column`, in that order.
void addWith(CatalogueFixture& f, const QString& column, const QStringList& values) {
    // Static, so numbering carries on from one call to the next and no two products get the same
    // code.
    static int next = 0;
    for (const QString& value : values) {
        const qint64 id = f.addProduct(QStringLiteral("C%1").arg(++next), 0);
        f.db().update("products", {{column, value}}, "id = ?", {id});
    }
}

// Seeded entries would add keys to the grouped counts and break the exact sizes checked below.
void emptyLists(CatalogueFixture& f) {
    for (const char* table : {"categories", "brands", "units"})
        f.db().remove(table);
}

}  // namespace

// The grouped read must give every row what the one-name count gives it: the
// same folding of letter case, accents included, and nothing for a blank.
TEST_P(CatalogueCounts, GroupedCountsEqualTheCountOfEachName) {
    CatalogueFixture f;
    emptyLists(f);
    addWith(f, "category", {"Lácteos", "LÁCTEOS", "lácteos", "Bebidas", "bebidas", "Ñame", "Otra"});
    addWith(f, "brand", {"Norte", "NORTE", "Ñandú", "ÑANDÚ", "", "   ", "Suelta"});
    addWith(f, "unit", {"Caja", "caja", "Caja", "Libra"});

    const CategoryRepository categories;
    for (const char* name : {"Lácteos", "Bebidas", "ñame", "Vacía"})
        categories.create(name);
    const QHash<QString, qint64> byCategory = categories.countsByName();
    // One key per list entry: "Otra" is used by a product but has no entry and adds no key, while
    // "Vacía" has no product and must still have one.
    EXPECT_EQ(byCategory.size(), 4);
    for (const Category& category : categories.all())
        EXPECT_EQ(byCategory.value(category.name, -1), categories.productCount(category.name))
            << category.name.toStdString();
    EXPECT_EQ(byCategory.value("Lácteos"), 3);
    EXPECT_EQ(byCategory.value("ñame"), 1);

    const BrandRepository brands;
    for (const char* name : {"norte", "Ñandú", "Sin uso"})
        brands.create(name);
    const QHash<QString, qint64> byBrand = brands.countsByName();
    EXPECT_EQ(byBrand.size(), 3);
    for (const Brand& brand : brands.all())
        EXPECT_EQ(byBrand.value(brand.name, -1), brands.productCount(brand.name))
            << brand.name.toStdString();
    // "Ñandú" and "ÑANDÚ" fold together, giving 2. The blank brands belong to no entry.
    EXPECT_EQ(byBrand.value("Ñandú"), 2);
    EXPECT_EQ(byBrand.value("Sin uso"), 0);

    const UnitRepository units;
    // Units are not folded, so "Caja" and "caja" are separate entries. The products hold "Caja",
    // "caja", "Caja" and "Libra", which gives 2 for the first and 1 for the second.
    for (const char* name : {"Caja", "caja", "Libra", "Galón"})
        units.create(name, "");
    const QHash<QString, qint64> byUnit = units.countsByName();
    EXPECT_EQ(byUnit.size(), 4);
    for (const Unit& unit : units.all())
        EXPECT_EQ(byUnit.value(unit.name, -1), units.usageCount(unit.name))
            << unit.name.toStdString();
    EXPECT_EQ(byUnit.value("Caja"), 2);
    EXPECT_EQ(byUnit.value("caja"), 1);
    EXPECT_EQ(byUnit.value("Galón"), 0);
}
