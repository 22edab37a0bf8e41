/*
 * Runs the product repository against the catalogue that each test sets up with its own fixture
 * object. The tests write through the repository, then read back the stored products, the activity
 * log or the settings, so the wording of a log entry is checked along with the data. A repository
 * made without arguments finds the database by itself, so the fixture has to exist before it is
 * used. To take part in a caller's transaction, it is given that transaction's executor instead.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/company/activity_repository.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "db/db_error.h"

#include <gtest/gtest.h>

namespace {

Product product(const QString& code, const QString& name, double price = 10) {
    Product p;
    p.code = code;
    p.name = name;
    p.price = price;
    return p;
}

// Reads the log with no filter set. The newest entry comes first, which is why the tests below
// take first() as the log of the latest action.
QList<Activity> activities() {
    return ActivityRepository().recent(std::nullopt, {}, {}, std::nullopt);
}

// Keeps the order of the list, so comparing its result also checks how the repository sorted the
// products.
QStringList codesOf(const QList<Product>& products) {
    QStringList codes;
    for (const Product& p : products)
        codes << p.code;
    return codes;
}

}  // namespace

TEST(ProductRepository, CreateFindAndLog) {
    CatalogueFixture f;
    ProductRepository repo;
    const qint64 id = repo.create(product("A1", "Arroz", 12.5));
    EXPECT_EQ(repo.byId(id)->name, "Arroz");
    EXPECT_EQ(repo.findByCode("A1")->id, id);
    EXPECT_FALSE(repo.findByCode("a1")) << "exact code";
    EXPECT_FALSE(repo.findByCode(" A1"));
    EXPECT_TRUE(repo.codeExists("A1", std::nullopt));
    // The second argument leaves one product out of the check, so an item being edited does not
    // clash with its own code.
    EXPECT_FALSE(repo.codeExists("A1", id));
    EXPECT_EQ(activities().first().description, "Creó \"Arroz\" a 12.50");
    EXPECT_EQ(activities().first().reference, "A1");
    EXPECT_THROW(repo.create(product("A1", "Otro")), DbError);
    EXPECT_EQ(activities().size(), 1) << "a refused create logs nothing";
}

TEST(ProductRepository, SearchMatchesAnyTermInAnyColumn) {
    CatalogueFixture f;
    ProductRepository repo;
    Product coffee = product("C1", "Café Molido");
    coffee.brand = "Maya";
    coffee.category = "B";
    Product rice = product("R1", "ARROZ blanco");
    rice.location = "Pasillo 3";
    rice.category = "A";
    Product soap = product("S1", "Jabón");
    soap.quickCode = "JB";
    Product jar = product("N1", "ÁNFORA");
    jar.category = "C";
    for (const Product& p : {coffee, rice, soap, jar})
        repo.create(p);

    // A comma separates terms and one match is enough: "arroz" finds R1 by its name, "maya" finds
    // C1 by its brand.
    EXPECT_EQ(codesOf(repo.all("arroz, maya")), QStringList({"R1", "C1"}));
    EXPECT_EQ(codesOf(repo.all("jb")), QStringList({"S1"}));
    EXPECT_EQ(codesOf(repo.all("pasillo")), QStringList({"R1"}));
    // The accented first letter is not part of this search, so only plain letters are compared and
    // "nfora" matches "NFORA".
    EXPECT_EQ(codesOf(repo.all("nfora")), QStringList({"N1"})) << "unaccented letters ignore case";
    EXPECT_EQ(codesOf(repo.all("ánfora")), QStringList()) << "accented letters keep theirs";
    // Blank terms are dropped. With none left the search filters nothing, just like a call without
    // text.
    EXPECT_EQ(repo.all(" , ,, ").size(), 4);
    EXPECT_EQ(repo.all().size(), 4);
}

TEST(ProductRepository, SearchTextStaysLiteral) {
    CatalogueFixture f;
    ProductRepository repo;
    repo.create(product("P1", "Descuento 50% total"));
    repo.create(product("P2", "Descuento 500 total"));
    repo.create(product("P3", "O'Brien \"special\""));
    repo.create(product("P4", "mod_a"));
    repo.create(product("P5", "modXa"));
    repo.create(product("P6", "C:\\ruta"));
    // In a LIKE pattern % stands for any text, so an unescaped "50%" would also find "Descuento
    // 500 total".
    EXPECT_EQ(codesOf(repo.all("50%")), QStringList({"P1"}));
    EXPECT_EQ(codesOf(repo.all("o'brien \"sp")), QStringList({"P3"}));
    // The underscore is the one-character wildcard of LIKE. Taken as such, it would bring in
    // "modXa" as well.
    EXPECT_EQ(codesOf(repo.all("mod_")), QStringList({"P4"}));
    EXPECT_EQ(codesOf(repo.all("%")), QStringList({"P1"}));
    EXPECT_EQ(codesOf(repo.all("c:\\")), QStringList({"P6"}));
    // The quote stays part of the search text, so nothing matches, and the count below shows that
    // the table and its six rows are still there.
    EXPECT_EQ(codesOf(repo.all("'); DROP TABLE products; --")), QStringList());
    EXPECT_EQ(repo.count(), 6);
}

TEST(ProductRepository, UpdateLeavesStockToTheStockOperation) {
    CatalogueFixture f;
    ProductRepository repo;
    Product p = product("A", "Arroz");
    p.stock = 10;
    p.id = repo.create(p);
    // This copy is taken before the sale, so it goes on carrying a stock of 10.
    Product formCopy = *repo.byId(*p.id);
    // Plain SQL goes around the repository, so the sale adds no log entry to the ones checked
    // below.
    f.db().rawUpdate("UPDATE products SET stock = stock - 3 WHERE id = ?",
                     {*p.id});  // a sale meanwhile
    formCopy.name = "Arroz fino";
    // By default update leaves the stock column alone: the row holds 10 - 3 = 7 and the 10 in the
    // copy is ignored.
    repo.update(formCopy);
    EXPECT_DOUBLE_EQ(repo.byId(*p.id)->stock, 7) << "the sale made while the form was open stays";
    EXPECT_EQ(repo.byId(*p.id)->name, "Arroz fino");

    formCopy.stock = 50;
    // With StockColumn::write the value of the record replaces the stored stock outright, 7
    // becoming 50.
    repo.update(formCopy, ProductRepository::StockColumn::write);
    EXPECT_DOUBLE_EQ(repo.byId(*p.id)->stock, 50) << "the importer writes it";
    EXPECT_EQ(activities().first().description, "Cambió \"Arroz fino\": nombre Arroz → Arroz fino")
        << "a stock-only change logs nothing";
}

TEST(ProductRepository, UpdateLogsTheChangeList) {
    CatalogueFixture f;
    ProductRepository repo;
    Product p = product("A", "Arroz");
    p.brand = "Maya";
    p.id = repo.create(p);

    Product tiny = p;
    // A difference of 0.00005 is too small to be listed as a price change, yet it is enough to
    // give the entry the kind "price".
    tiny.price = 10.00005;
    tiny.brand = "";
    repo.update(tiny);
    EXPECT_EQ(activities().first().description, "Cambió \"Arroz\": marca Maya → (sin poner)");
    EXPECT_EQ(activities().first().kind, "price") << "the price differs at all";

    // Starts from the record just saved, so only the fields set below differ. The entry names the
    // product by its name and lists the changes in a fixed order, while its reference is already
    // the new code A2.
    Product all = tiny;
    all.code = "A2";
    all.price = 12;
    all.cost = 3;
    all.category = "Granos";
    all.exempt = true;
    all.type = "service";
    all.minStock = 2;
    repo.update(all);
    EXPECT_EQ(activities().first().description,
              "Cambió \"Arroz\": código A → A2, precio 10.00 → 12.00, costo 0.00 → 3.00, "
              "categoría General → Granos, existencia mínima 0.00 → 2.00, pasó a exento de ISV, "
              "tipo product → service");
    EXPECT_EQ(activities().first().reference, "A2");

    const qsizetype logged = activities().size();
    Product ghost = all;
    // An id that matches no row changes nothing and logs nothing. A record without any id is a
    // mistake of the caller and throws.
    ghost.id = 999;
    repo.update(ghost);
    EXPECT_EQ(activities().size(), logged);
    Product noId = all;
    noId.id.reset();
    EXPECT_THROW(repo.update(noId), std::invalid_argument);
}

TEST(ProductRepository, DeleteAndSetPrice) {
    CatalogueFixture f;
    ProductRepository repo;
    const qint64 id = repo.create(product("A", "Arroz", 10));
    repo.setPrice("A", 11.5);
    EXPECT_EQ(activities().first().description, "Cambió el precio de \"Arroz\" de 10.00 a 11.50");
    EXPECT_EQ(activities().first().kind, "price");
    // An unknown code or id is passed over in silence, so the log still holds just the creation
    // and the price change.
    repo.setPrice("NOPE", 3);
    repo.remove(999);
    EXPECT_EQ(activities().size(), 2);
    repo.remove(id);
    EXPECT_EQ(activities().first().description, "Borró \"Arroz\" del catálogo");
    EXPECT_EQ(repo.count(), 0);
}

TEST(ProductRepository, LowStockUsesTheOwnOrTheCompanyLevel) {
    CatalogueFixture f;
    ProductRepository repo;
    EXPECT_EQ(repo.globalThreshold(), 5);
    // A stored level that cannot be read as a number gives the default of 5, the same as when none
    // is stored.
    LocalDb::instance().setMeta("low_stock_threshold", "mucho");
    EXPECT_EQ(repo.globalThreshold(), 5);
    // A whole number is stored with one decimal, as "5.0", so the text always shows a real number.
    repo.setGlobalThreshold(5);
    EXPECT_EQ(LocalDb::instance().getMeta("low_stock_threshold"), "5.0");
    repo.setGlobalThreshold(7.5);
    EXPECT_EQ(LocalDb::instance().getMeta("low_stock_threshold"), "7.5");
    repo.setGlobalThreshold(5);

    struct Case {
        QString code;
        double stock;
        double minStock;
        QString type;
    };
    // An own minimum of 0 means that the company level of 5 applies. AT5 is low because 5 reaches
    // that level, OWN8 because 6 is under its own 8, and OWN2 is not low because 3 is above its
    // own 2. Services and combos are left out even at 0.
    for (const Case& c : {Case{"AT5", 5, 0, "product"}, Case{"OWN8", 6, 8, "product"},
                          Case{"OWN2", 3, 2, "product"}, Case{"SERV", 0, 0, "service"},
                          Case{"COMBO", 0, 0, "combo"}, Case{"BIG", 40, 0, "product"},
                          Case{"MID", 20, 0, "product"}, Case{"NEG", -1, 0, "product"}}) {
        Product p = product(c.code, c.code);
        p.stock = c.stock;
        p.minStock = c.minStock;
        p.type = c.type;
        repo.create(p);
    }
    // The smallest stock comes first, so the negative one leads although it was created last.
    EXPECT_EQ(codesOf(repo.lowStock()), QStringList({"NEG", "AT5", "OWN8"}));
    EXPECT_EQ(repo.lowStockCount(), 3);
    // The largest stock comes first here. OWN8 is in both lists, since its high minimum makes a
    // stock of 6 low.
    EXPECT_EQ(codesOf(repo.topStock()), QStringList({"BIG", "MID", "OWN8"}));
}

TEST(ProductRepository, SetVariantsKeepsTheStockOfKeptOnes) {
    CatalogueFixture f;
    ProductRepository repo;
    const qint64 id = repo.create(product("A", "Camisa"));
    const qint64 other = repo.create(product("B", "Pantalón"));
    ProductVariant red{std::nullopt, id, "Rojo", "", 10, 7};
    ProductVariant blue{std::nullopt, id, "Azul", "", 10, 2};
    ProductVariant foreign{std::nullopt, other, "Negro", "", 10, 1};
    repo.setVariants(id, {red, blue});
    repo.setVariants(other, {foreign});
    QList<ProductVariant> stored = repo.variants(id);
    ASSERT_EQ(stored.size(), 2);

    // The stored variant carries its id, which is what marks it as kept. Blue is missing from the
    // next list and is therefore deleted.
    ProductVariant kept = stored[0];
    // Of these two changes only the price is taken: the stock stays at 7, while the new variant
    // brings its own 3.
    kept.stock = 10;
    kept.price = 12;
    // No product id is set here: the owner is the one given to setVariants.
    ProductVariant fresh{std::nullopt, std::nullopt, "Verde", "", 10, 3};
    repo.setVariants(id, {kept, fresh});
    stored = repo.variants(id);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].stock, 7) << "editing never changes the stock of a kept variant";
    EXPECT_EQ(stored[0].price, 12);
    EXPECT_EQ(stored[1].name, "Verde");
    EXPECT_EQ(stored[1].stock, 3);
    EXPECT_EQ(repo.idsWithVariants(), QSet<qint64>({id, other}));

    // An empty list deletes the variants of this product only, and those of the other one stay.
    repo.setVariants(id, {});
    EXPECT_TRUE(repo.variants(id).isEmpty());
    EXPECT_EQ(repo.variants(other).size(), 1);
}

TEST(ProductRepository, SetComboItemsReplacesTheComponents) {
    CatalogueFixture f;
    ProductRepository repo;
    const qint64 combo = repo.create(product("K", "Kit"));
    repo.setComboItems(combo, {{1, "A", "Arroz", 2}, {std::nullopt, "B", "Frijol", 0.5}});
    // The second list replaces the first instead of merging with it: B goes, A has 3 rather than 2
    // + 3, and the items come back in the order given.
    repo.setComboItems(combo, {{std::nullopt, "C", "Café", 1}, {2, "A", "Arroz", 3}});
    const QList<ComboComponent> items = repo.comboItems(combo);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], (ComboComponent{std::nullopt, "C", "Café", 1}));
    EXPECT_EQ(items[1].qty, 3);
    repo.setComboItems(combo, {});
    EXPECT_TRUE(repo.comboItems(combo).isEmpty());
}

TEST(ProductRepository, ReplacementsJoinTheCallersTransaction) {
    CatalogueFixture f;
    const qint64 combo = ProductRepository().create(product("K", "Kit"));
    EXPECT_THROW(f.db().transaction([&](AppExec& exec) {
        // Given the executor of the open transaction, the repository writes inside it, so the
        // exception below takes the components back too. Had it committed on its own, they would
        // survive the failure.
        ProductRepository(&exec).setComboItems(combo, {{1, "A", "Arroz", 2}});
        throw std::runtime_error("later step failed");
    }),
                 std::runtime_error);
    EXPECT_TRUE(ProductRepository().comboItems(combo).isEmpty());
}

TEST(ProductRepository, CategoriesAreTheDistinctProductCategories) {
    CatalogueFixture f;
    ProductRepository repo;
    for (const auto& [code, category] :
         {std::pair{"A", "Granos"}, {"B", "Bebidas"}, {"C", "Granos"}}) {
        Product p = product(code, code);
        p.category = category;
        repo.create(p);
    }
    // The categories come back sorted and without repeats, although "Granos" was stored first and
    // twice.
    EXPECT_EQ(repo.categories(), QStringList({"Bebidas", "Granos"}));
}
