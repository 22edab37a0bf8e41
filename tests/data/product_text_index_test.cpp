/*
 * Holds the in-memory ProductTextIndex to the answers of ProductRepository. The catalogue is
 * loaded once from the database and handed to the index; each query then goes to both, and the
 * codes must agree in content and order. The repository is the reference, so a change in how it
 * matches text has to be repeated in the index.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_text_index.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

ON_BOTH_EXECUTORS(ProductTextIndexTest);

namespace {

// The texts are UTF-8 literals, so they are converted with fromUtf8 before they are stored;
// reading them as Latin-1 would break the accented ones.
struct Seeded {
    const char* code;
    const char* name;
    const char* brand;
    const char* quickCode;
    const char* location;
};

// Reduces products to their codes, in order, so a failed comparison prints something short and a
// wrong order fails as well as a wrong set.
QStringList codesOf(const QList<Product>& products) {
    QStringList codes;
    for (const Product& product : products)
        codes << product.code;
    return codes;
}

}  // namespace

// What the page finds in memory is what the database finds for the same
// text: the same products in the same order, for any text a cashier types.
TEST_P(ProductTextIndexTest, FindsWhatTheRepositoryFinds) {
    CatalogueFixture f;
    const QList<Seeded> seeded = {
        {"7501", "Azúcar Blanca 1 lb", "Sula", "", "Pasillo 1"},
        {"7502", "AZÚCAR MORENA", "", "", ""},
        {"7503", "Arroz Progreso", "Maya", "101", ""},
        {"7504", "Café Maya", "", "", "Bodega B"},
        {"ABC-9", "Jabón de cuaba", "Lido", "", ""},
        {"7506", "Ñame", "", "Ñ1", "Estante Ñ"},
        {"7507", "Leche", "Dos Pinos", "", ""},
        {"7508", "leche en polvo", "", "", ""},
    };
    for (const Seeded& s : seeded)
        f.db().insert(QStringLiteral("products"),
                      {{QStringLiteral("code"), QString::fromUtf8(s.code)},
                       {QStringLiteral("name"), QString::fromUtf8(s.name)},
                       {QStringLiteral("brand"), QString::fromUtf8(s.brand)},
                       {QStringLiteral("quick_code"), QString::fromUtf8(s.quickCode)},
                       {QStringLiteral("location"), QString::fromUtf8(s.location)},
                       {QStringLiteral("category"), QStringLiteral("General")}});
    const ProductRepository products;
    ProductTextIndex index;
    // Matches come back as positions in the list given to assign, so this same list, in this same
    // order, has to stay around to turn them into products.
    const QList<Product> catalogue = products.all();
    index.assign(catalogue);

    // The queries vary case, accents, partial words, stray spaces and commas, and include blank
    // ones and one that no seeded text contains. No expected result is written: whether "azucar"
    // finds "Azúcar" is whatever the repository answers.
    for (const char* text : {"azúcar",
                             "AZÚCAR",
                             "Azú",
                             "azucar",
                             "az",
                             "a",
                             "azúcar, arroz",
                             " arroz ,, café ",
                             "sula",
                             "101",
                             "bodega",
                             "estante ñ",
                             "ñ",
                             "Ñame",
                             "abc-9",
                             "LECHE",
                             "dos pinos",
                             "pinos,",
                             "",
                             "   ",
                             ",",
                             " , ,",
                             "xyz",
                             "jabón de",
                             "b, 75"}) {
        const QString query = QString::fromUtf8(text);
        QList<Product> found;
        for (int i : index.matching(query))
            found << catalogue.at(i);
        // The query is added to the failure message because every query shares this one assertion.
        EXPECT_EQ(codesOf(found), codesOf(products.all(query))) << text;
    }
}
