/*
 * Checks the category, brand and unit lists and what changing them does to the products that carry
 * their names as text. Tests put products in with addWith, change a list through its repository,
 * then read the product column with valuesOf and the latest activity entry with lastLog. The three
 * lists follow different rules: categories and brands ignore letter case and units don't, and
 * renaming onto an existing name merges brands but is refused for categories.
 */
#include "catalogue_fixture.h"

#include "core/user_error.h"
#include "data/catalogue/brand_repository.h"
#include "data/catalogue/catalogue_name_taken.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/unit_repository.h"
#include "data/company/activity_repository.h"
#include "db/app_exec.h"
#include "db/db_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A company with no seeded list entries and products carrying the given column values.
class CatalogueLists : public ::testing::Test {
protected:
    // With the lists empty, sizes and positions such as at(0) and last() depend only on what the
    // test creates.
    void SetUp() override {
        for (const char* table : {"categories", "brands", "units"})
            f.db().remove(table);
    }
    // Writes the text straight into the product, bypassing the repositories, so a product can
    // carry a name that no list has.
    void addWith(const QString& column, const QStringList& values) {
        for (const QString& value : values) {
            const qint64 id = f.addProduct(QStringLiteral("P%1").arg(++next_), 0);
            f.db().update("products", {{column, value}}, "id = ?", {id});
        }
    }
    // Id order is the order in which addWith made the products, so results can be compared
    // position by position.
    QStringList valuesOf(const QString& column) {
        QStringList values;
        for (const Row& row : f.db().rawQuery(
                 QStringLiteral("SELECT %1 AS v FROM products ORDER BY id").arg(column)))
            values << row.toText("v");
        return values;
    }
    // Takes the newest entry, so something must have been logged before this is called.
    QString lastLog() {
        return ActivityRepository().recent(std::nullopt, {}, {}, std::nullopt).first().description;
    }

    CatalogueFixture f;
    int next_ = 0;
};

QStringList namesOf(const QList<Category>& categories) {
    QStringList names;
    for (const Category& c : categories)
        names << c.name;
    return names;
}

}  // namespace

TEST_F(CatalogueLists, CategoryEnsureTrimsAndFoldsEveryAlphabet) {
    CategoryRepository repo;
    // A blank name answers with the default but creates no entry, as the final list shows.
    EXPECT_EQ(repo.ensure("   "), "General");
    EXPECT_EQ(repo.ensure("  Ñame y Ají  "), "Ñame y Ají");
    EXPECT_EQ(repo.ensure("ÑAME Y AJÍ"), "ÑAME Y AJÍ") << "returned as received";
    EXPECT_EQ(namesOf(repo.all()), QStringList({"Ñame y Ají"}));
}

TEST_F(CatalogueLists, CategoryCreateRefusesBlankAndRepeatedNames) {
    CategoryRepository repo;
    repo.create(" Lácteos ");
    EXPECT_EQ(lastLog(), "Agregó la categoría \"Lácteos\"");
    // The repeat is found although case and accents differ in bytes: "LÁCTEOS" folds to the stored
    // "Lácteos", which was itself trimmed on the way in.
    EXPECT_THROW(repo.create("LÁCTEOS"), CatalogueNameTaken);
    EXPECT_THROW(repo.create("  "), UserError);
    EXPECT_EQ(repo.all().size(), 1);
}

TEST_F(CatalogueLists, CategoryRenameRewritesProductsInAnyCase) {
    addWith("category", {"Lácteos", "LÁCTEOS", "lácteos", "Bebidas"});
    CategoryRepository repo;
    repo.create("Lácteos");
    repo.create("Bebidas");
    // "Bebidas" is listed before "Lácteos" although it was created later, so last() is the dairy
    // category.
    const Category dairy = repo.all().last();
    EXPECT_EQ(repo.productCount("LÁCTEOS"), 3);
    // The new name is trimmed and replaces the three spellings in the products; "Bebidas" is left
    // as it was.
    repo.rename(dairy, "  Quesos ");
    EXPECT_EQ(valuesOf("category"), QStringList({"Quesos", "Quesos", "Quesos", "Bebidas"}));
    EXPECT_EQ(lastLog(), "Renombró la categoría \"Lácteos\" a \"Quesos\"");

    // Read again because dairy still holds the old name.
    const Category cheese = repo.all().last();
    EXPECT_THROW(repo.rename(cheese, "BEBIDAS"), CatalogueNameTaken) << "categories never merge";
    // The refused rename must leave both the list and the products untouched.
    EXPECT_EQ(namesOf(repo.all()), QStringList({"Bebidas", "Quesos"}));
    EXPECT_EQ(valuesOf("category"), QStringList({"Quesos", "Quesos", "Quesos", "Bebidas"}));

    repo.setIcon(*cheese.id, "cheese");
    EXPECT_EQ(repo.iconsByName().value("Quesos"), "cheese");
    repo.remove(cheese);
    EXPECT_EQ(lastLog(), "Sacó la categoría \"Quesos\" de la lista");
    EXPECT_EQ(repo.productCount("quesos"), 3) << "products keep their text";
}

TEST_F(CatalogueLists, BrandRenameMergesAndRewrites) {
    addWith("brand", {"Maya", "MAYA", "Sol", "  ", "Ñandú"});
    BrandRepository repo;
    repo.create("Maya");
    repo.create("Sol");
    // Four of the five products have a brand, as the one with only spaces doesn't count. Only
    // "Ñandú" is missing from the list, hence 1 below.
    EXPECT_EQ(repo.productsWithBrand(), 4);
    EXPECT_EQ(repo.productsWithUnlistedBrand(), 1);
    // The first call adds the entry; the second finds it in another case and adds nothing, which
    // is why the names further down hold a single "ÑANDÚ".
    EXPECT_EQ(repo.ensure("ÑANDÚ"), "ÑANDÚ");
    EXPECT_EQ(repo.ensure("ñandú"), "ñandú");
    EXPECT_EQ(repo.productsWithUnlistedBrand(), 0) << "the list has it in another case";
    EXPECT_EQ(repo.ensure(" "), "");

    const Brand maya = repo.all().at(0);
    // A change of case only is not a clash with itself: the entry takes the new spelling and so do
    // both products, including the one written "MAYA".
    repo.rename(maya, "maya");
    EXPECT_EQ(repo.names(), QStringList({"maya", "Sol", "ÑANDÚ"}));
    EXPECT_EQ(valuesOf("brand").mid(0, 2), QStringList({"maya", "maya"}));

    const Brand sol = repo.all().at(1);
    // "MAYA" matches the entry "maya", so the Sol entry goes and the existing one keeps its
    // spelling. The Sol product gets the name as typed, "MAYA", and the count below still finds 3
    // because it ignores case.
    repo.rename(sol, "MAYA");
    EXPECT_EQ(repo.names(), QStringList({"maya", "ÑANDÚ"})) << "Sol merged into the existing one";
    EXPECT_EQ(valuesOf("brand").mid(0, 3), QStringList({"maya", "maya", "MAYA"}));
    EXPECT_EQ(lastLog(), "Renombró la marca \"Sol\" a \"MAYA\"");
    EXPECT_EQ(repo.productCount("maya"), 3);
}

TEST_F(CatalogueLists, BrandCreateRefusesRepeatsInAnyCase) {
    BrandRepository repo;
    repo.create("Ñandú");
    // Creating never merges, unlike renaming a brand.
    EXPECT_THROW(repo.create("ñANDÚ"), CatalogueNameTaken);
    repo.remove(repo.all().first());
    EXPECT_EQ(lastLog(), "Sacó la marca \"Ñandú\" de la lista");
}

TEST_F(CatalogueLists, UnitsCompareWithCase) {
    addWith("unit", {"Libra", "libra"});
    UnitRepository repo;
    // A blank unit gives "Unidad" without listing it; the names below hold only "Libra", which the
    // repeated ensure didn't duplicate.
    EXPECT_EQ(repo.ensure(" "), "Unidad");
    EXPECT_EQ(repo.ensure(" Libra "), "Libra");
    repo.ensure("Libra");
    EXPECT_EQ(repo.names(), QStringList({"Libra"}));
    // A repeated unit surfaces as a DbError, not as the CatalogueNameTaken that brands and
    // categories throw.
    EXPECT_THROW(repo.create("Libra", "lb"), DbError);
    Unit pound = repo.all().first();
    // Keeping the name changes only the abbreviation, which is trimmed, and leaves the products
    // alone.
    repo.update(pound, "Libra", " lb ");
    EXPECT_EQ(repo.all().first().abbr, "lb");
    EXPECT_EQ(valuesOf("unit"), QStringList({"Libra", "libra"}));
    // The rename reaches products that match "Libra" exactly, so the one with "libra" keeps its
    // text.
    repo.update(pound, "Lb.", "lb");
    EXPECT_EQ(valuesOf("unit"), QStringList({"Lb.", "libra"}));
    EXPECT_EQ(repo.usageCount("Lb."), 1);
    // Removing the entry leaves the product's text in place, so the usage count stays 1.
    repo.remove(*pound.id);
    EXPECT_TRUE(repo.all().isEmpty());
    EXPECT_EQ(repo.usageCount("Lb."), 1);
}

namespace {

// The sentence `create` refuses with; empty when it goes through.
QString refusalOf(const std::function<void()>& create) {
    // Only a UserError is turned into text; another exception escapes and fails the test.
    try {
        create();
    } catch (const UserError& error) {
        return error.message();
    }
    return {};
}

}  // namespace

TEST_F(CatalogueLists, EachListNamesItsOwnEntryInItsRefusalsAndItsLog) {
    const struct {
        std::function<void(const QString&)> create;
        QString added;
        QString blank;
        QString taken;
    } lists[] = {
        {[](const QString& name) { BrandRepository().create(name); }, "Agregó la marca \"Sol\"",
         "La marca necesita un nombre.", "Ya hay una marca llamada \"SOL\"."},
        {[](const QString& name) { CategoryRepository().create(name); },
         "Agregó la categoría \"Sol\"", "La categoría necesita un nombre.",
         "Ya hay una categoría llamada \"SOL\"."},
    };
    for (const auto& list : lists) {
        // The order matters: this first call creates the entry that makes the third one a repeat.
        // The sentence for a taken name quotes what was typed, trimmed, so it says "SOL" and not
        // the stored "Sol".
        EXPECT_EQ(refusalOf([&] { list.create("  Sol "); }), QString());
        EXPECT_EQ(lastLog(), list.added);
        EXPECT_EQ(refusalOf([&] { list.create("   "); }), list.blank);
        EXPECT_EQ(refusalOf([&] { list.create(" SOL "); }), list.taken);
        EXPECT_EQ(lastLog(), list.added) << "a refused name logs nothing";
    }
}
