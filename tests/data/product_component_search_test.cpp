/*
 * Checks which stored items may be offered as parts of a combo, with the same cases run on both
 * database executors. The items are stored once; each case then passes firstComponents a query, a
 * code to leave out and a limit, and compares the codes in order.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/product_repository.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

ON_BOTH_EXECUTORS(ProductComponentSearch);

// What a combo may be made of: neither a combo nor the item being edited,
// found as the catalogue's search finds them and within the limit.
TEST_P(ProductComponentSearch, LeavesOutCombosAndTheItemItself) {
    CatalogueFixture f;
    const struct {
        const char* code;
        const char* name;
        const char* type;
    } stored[] = {
        {"PAN", "Pan dulce", "product"},      {"CAF", "Café", "product"},
        {"ENV", "Envío", "service"},          {"CMB", "Combo pan y café", "combo"},
        {"CMB-2", "Combo desayuno", "combo"},
    };
    for (const auto& s : stored)
        f.db().insert(QStringLiteral("products"), {{QStringLiteral("code"), s.code},
                                                   {QStringLiteral("name"), s.name},
                                                   {QStringLiteral("type"), s.type},
                                                   {QStringLiteral("category"), "General"}});
    // By name and by code alike the order is CAF, ENV, PAN, so a limit of 2 drops PAN. Either word
    // of the query is enough, and cafe finds Café without its accent. Services qualify; searching
    // combo finds only combos, so nothing is left.
    const struct {
        const char* query;
        const char* exceptCode;
        int limit;
        QStringList codes;
    } cases[] = {
        {"", "CMB", 40, {"CAF", "ENV", "PAN"}},
        {"pan, cafe", " CMB ", 40, {"CAF", "PAN"}},
        {"", "PAN", 40, {"CAF", "ENV"}},
        {"combo", "", 40, {}},
        {"", "", 2, {"CAF", "ENV"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.query, c.exceptCode).toStdString());
        QStringList codes;
        for (const Product& product :
             ProductRepository().firstComponents(c.query, c.exceptCode, c.limit))
            codes << product.code;
        EXPECT_EQ(codes, c.codes);
    }
}
