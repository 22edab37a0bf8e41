/*
 * Checks that catalogue searches find the right products while the text index follows inserts,
 * updates and deletes. One test goes through the repository and runs a table of searches before
 * and after changing the catalogue. The other works on a database file: it removes the index, adds
 * a product, closes the file and reopens it to see the index filled again.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/product_repository.h"
#include "db/company_db_opener.h"
#include "db/sqlite_db.h"
#include "support/on_both_executors.h"
#include "support/temp_data_dir.h"

#include <gtest/gtest.h>

namespace {

QStringList codesFound(const QString& query) {
    QStringList codes;
    for (const Product& product : ProductRepository().all(query))
        codes << product.code;
    // Sorting makes the comparison independent of the order in which the search returns its
    // products.
    codes.sort();
    return codes;
}

Product product(const QString& code, const QString& name, const QString& brand = {},
                const QString& quickCode = {}, const QString& location = {}) {
    Product p;
    p.code = code;
    p.name = name;
    p.brand = brand;
    p.quickCode = quickCode;
    p.location = location;
    p.price = 10;
    return p;
}

}  // namespace

ON_BOTH_EXECUTORS(ProductSearchIndex);

// Searches long enough for the text index must find exactly what the plain
// search finds, in every searched column, after every change of the catalogue.
TEST_P(ProductSearchIndex, FollowsEveryChangeOfTheCatalogue) {
    CatalogueFixture f;
    ProductRepository repo;
    // Each searched column holds a word of its own, so a hit tells which column was searched:
    // "progreso" is the brand, "arz" the quick code, "pasillo" the location.
    const qint64 rice = repo.create(product(QStringLiteral("A-100"), QStringLiteral("Arroz Blanco"),
                                            QStringLiteral("Progreso"), QStringLiteral("ARZ"),
                                            QStringLiteral("Pasillo 4")));
    repo.create(product(QStringLiteral("B-200"), QStringLiteral("Frijol rojo"),
                        QStringLiteral("Don Julio")));
    const qint64 oil = repo.create(product(QStringLiteral("C-300"), QStringLiteral("Aceite 1L")));

    struct Case {
        const char* query;
        QStringList codes;
    };
    // A term may match inside words, across a space and in either case, as "ROZ BL" does in "Arroz
    // Blanco". Quotes belong to the text, so "arroz" typed within quotes finds nothing.
    const Case before[] = {
        {"arroz", {QStringLiteral("A-100")}},
        {"ROZ BL", {QStringLiteral("A-100")}},
        {"b-200", {QStringLiteral("B-200")}},
        {"progreso", {QStringLiteral("A-100")}},
        {"arz", {QStringLiteral("A-100")}},
        {"pasillo", {QStringLiteral("A-100")}},
        {"julio, aceite", {QStringLiteral("B-200"), QStringLiteral("C-300")}},
        // One term too short for the index: the plain search answers alike.
        {"ol, aceite", {QStringLiteral("B-200"), QStringLiteral("C-300")}},
        {"sal", {}},
        {"ab\"c", {}},
        {"\"arroz\"", {}},
    };
    for (const Case& c : before)
        EXPECT_EQ(codesFound(QString::fromUtf8(c.query)), c.codes) << c.query;

    // Changes the name and clears the brand but keeps the code, so A-100 must be found by its new
    // words and no longer by the old ones.
    Product renamed = *repo.byId(rice);
    renamed.name = QStringLiteral("Azúcar morena");
    renamed.brand.clear();
    repo.update(renamed);
    repo.remove(oil);
    // The old name, the cleared brand and the removed product must be gone from the results, while
    // the untouched "frijol" is still found.
    const Case after[] = {
        {"arroz", {}},
        {"progreso", {}},
        {"morena", {QStringLiteral("A-100")}},
        {"aceite", {}},
        {"frijol", {QStringLiteral("B-200")}},
    };
    for (const Case& c : after)
        EXPECT_EQ(codesFound(QString::fromUtf8(c.query)), c.codes) << c.query;
}

// A file written before the text index existed gets it on its next open,
// filled with the products it already holds.
TEST(ProductSearchIndexUpgrade, AnOlderFileIsFilledFromItsCatalogue) {
    TempDataDir data;
    const QString path = data.filePath(QStringLiteral("company.db"));
    {
        // The first open creates a complete file, which is then taken back to a state without the
        // index. The inner scope closes it before it is opened again.
        auto db = CompanyDbOpener::open(path, false);
        // The triggers are dropped with the table, so the insert below does not try to write to an
        // index that is gone.
        for (const char* statement :
             {"DROP TRIGGER product_search_insert", "DROP TRIGGER product_search_delete",
              "DROP TRIGGER product_search_update", "DROP TABLE product_search"})
            db->execute(QString::fromUtf8(statement));
        db->insert(QStringLiteral("products"),
                   {{QStringLiteral("code"), QStringLiteral("P-1")},
                    {QStringLiteral("name"), QStringLiteral("Café molido")},
                    {QStringLiteral("price"), 50.0}});
    }
    auto db = CompanyDbOpener::open(path, false);
    // The product was inserted with no trigger in place, so this match can only come from the
    // filling done on opening. The inner quotes make the word a literal phrase for MATCH.
    const Rows found = db->rawQuery(
        QStringLiteral("SELECT rowid FROM product_search WHERE product_search MATCH '\"molido\"'"));
    ASSERT_EQ(found.size(), 1);
}
