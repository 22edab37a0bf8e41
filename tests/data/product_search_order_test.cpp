/*
 * Compares the order ProductRepository::all gives with the order the database gives. Products are
 * inserted through the fixture, their codes are read back with a plain ORDER BY, and the
 * repository must list the same codes, first for the whole catalogue and then for a search. The
 * expected list comes from the database at run time, so no sorting rule is written down here.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/product_repository.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

ON_BOTH_EXECUTORS(ProductSearchOrder);

// The catalogue lists by category and name exactly as the engine orders the
// stored texts, accents and characters beyond U+FFFF included; a search keeps
// that order among its matches.
TEST_P(ProductSearchOrder, FollowsTheEnginesOrderOfCategoryAndName) {
    CatalogueFixture f;
    // The name starting with byte F0 sorts after the one starting with EF when bytes are compared,
    // but before it in QString's UTF-16 units, so sorting in memory would show up here. "Arroz"
    // appears twice to make ties that id has to settle.
    const QStringList names = {QStringLiteral("Zanahoria"),
                               QStringLiteral("ávila"),
                               QStringLiteral("Ñame"),
                               QStringLiteral("arroz"),
                               QStringLiteral("Arroz"),
                               QString::fromUtf8("\xF0\x9F\x98\x80 Dulce"),
                               QString::fromUtf8("\xEF\xBC\xA1 ancho"),
                               QStringLiteral("Arroz")};
    int i = 0;
    for (const QString& name : names) {
        // Eight names in two categories give codes C1 to C16; being distinct, they tell the two
        // "Arroz" rows of a category apart.
        for (const char* category : {"Granos", "Bebidas"})
            f.db().insert(QStringLiteral("products"),
                          {{QStringLiteral("code"), QStringLiteral("C%1").arg(++i)},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("category"), QString::fromLatin1(category)},
                           {QStringLiteral("price"), 1.0}});
    }
    QStringList expected;
    for (const Row& row :
         f.db().rawQuery(QStringLiteral("SELECT code FROM products ORDER BY category, name, id")))
        expected << row.toText(QStringLiteral("code"));
    QStringList listed;
    for (const Product& product : ProductRepository().all(QString()))
        listed << product.code;
    EXPECT_EQ(listed, expected);

    QStringList expectedMatches;
    for (const Row& row : f.db().rawQuery(QStringLiteral(
             "SELECT code FROM products WHERE name LIKE '%a%' ORDER BY category, name, id")))
        expectedMatches << row.toText(QStringLiteral("code"));
    QStringList matches;
    for (const Product& product : ProductRepository().all(QStringLiteral("a")))
        matches << product.code;
    EXPECT_EQ(matches, expectedMatches);
    // "Dulce" has no "a", so a search that returned the whole catalogue would fail here.
    EXPECT_LT(matches.size(), listed.size());
}
