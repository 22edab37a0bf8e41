/*
 * Runs the help search over the catalogue that guides() returns and checks which guides come back,
 * which stay out and in what order. The helpers reduce guides to their ids, so most tests compare
 * short lists of names. One test builds blocks of its own to fix the exact text that a block adds
 * to the search. The rest depend on the wording of the guides, so renaming an id or rewording a
 * guide can break a case.
 */
#include "help/guide_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList idsOf(const QList<Guide>& found) {
    QStringList ids;
    for (const Guide& guide : found)
        ids << guide.id;
    return ids;
}

QStringList idsWhere(const std::function<bool(const Guide&)>& keep) {
    QStringList ids;
    for (const Guide& guide : guides())
        if (keep(guide))
            ids << guide.id;
    return ids;
}

// False for a guide without blocks, since any_of finds nothing in an empty range.
bool hasBlock(const Guide& guide, const std::function<bool(const Block&)>& test) {
    return std::any_of(guide.blocks.cbegin(), guide.blocks.cend(), test);
}

}  // namespace

TEST(GuideSearch, FindsWhatCashiersType) {
    struct Case {
        const char* search;
        const char* found;
    } cases[] = {
        {"IMEI", "series-e-imei"},
        {"imei", "series-e-imei"},
        {"me deben", "cuentas-por-cobrar"},
        {"no imprime", "no-imprime"},
        {"  No Imprime  ", "no-imprime"},
        {"radmin", "caja-de-otra-sucursal"},
        {"kardex", "historial-de-un-producto"},
        // A field's explanation, inside the block's search text.
        {"saldo a favor", "declaracion-isv"},
    };
    // Other guides may match the same words, so a case asks only that the expected one is among
    // the results.
    for (const Case& c : cases)
        EXPECT_TRUE(idsOf(searchGuides(QString::fromUtf8(c.search))).contains(c.found)) << c.search;
}

TEST(GuideSearch, BlankFindsAllAndNonsenseNothing) {
    EXPECT_EQ(searchGuides(QStringLiteral("   ")).size(), guides().size());
    EXPECT_EQ(searchGuides(QString()).size(), guides().size());
    EXPECT_TRUE(searchGuides(QStringLiteral("zzz")).isEmpty());
}

TEST(GuideSearch, AccentsAreNotIgnored) {
    const Guide& first = guides().first();
    ASSERT_EQ(first.id, QStringLiteral("el-primer-dia"));
    EXPECT_TRUE(first.title.contains(QStringLiteral("día")));
    EXPECT_FALSE(first.title.toLower().contains(QStringLiteral("dia")));
    // Case is ignored for accented letters too: "DÍA" matches the title's "día".
    EXPECT_TRUE(first.matches(QStringLiteral("DÍA")));
    // "dia" comes only through phrases written without the accent: the
    // till close has "cerrar el dia", the first day has no such phrase.
    const QStringList found = idsOf(searchGuides(QStringLiteral("dia")));
    EXPECT_FALSE(found.contains(QStringLiteral("el-primer-dia")));
    EXPECT_TRUE(found.contains(QStringLiteral("cierre-de-caja")));
}

// The expected guides are worked out from the catalogue by block kind and level, so a new guide
// with steps is covered without editing the test. Results may hold more guides than these.
TEST(GuideSearch, KindAndLevelNamesFindTheirBlocks) {
    struct Case {
        const char* search;
        std::function<bool(const Block&)> has;
    } cases[] = {
        {"pasos", [](const Block& b) { return b.kind == BlockKind::steps; }},
        {"campos", [](const Block& b) { return b.kind == BlockKind::fields; }},
        {"peligro",
         [](const Block& b) { return b.kind == BlockKind::note && b.level == NoteLevel::danger; }},
        {"aviso ojo",
         [](const Block& b) { return b.kind == BlockKind::note && b.level == NoteLevel::caution; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        const QStringList expected = idsWhere([&c](const Guide& g) { return hasBlock(g, c.has); });
        // With nothing expected, the loop below would pass without checking anything.
        ASSERT_FALSE(expected.isEmpty());
        const QStringList found = idsOf(searchGuides(QString::fromUtf8(c.search)));
        for (const QString& id : expected)
            EXPECT_TRUE(found.contains(id)) << id.toStdString();
    }
}

TEST(GuideSearch, BlockSearchTextFollowsTheJsonForm) {
    EXPECT_EQ(Block::steps({"Uno", "Dos"}).searchText(), QStringLiteral("pasos [uno, dos]"));
    EXPECT_EQ(
        Block::fieldList({{"CAI", "La Clave"}, {"Rango", "Desde"}}).searchText(),
        QStringLiteral("campos [{campo: cai, valor: la clave}, {campo: rango, valor: desde}]"));
    EXPECT_EQ(Block::note(NoteLevel::danger, "Cuidado").searchText(),
              QStringLiteral("aviso peligro cuidado"));
    EXPECT_EQ(Block::heading("Antes").searchText(), QStringLiteral("titulo antes"));
}

TEST(GuideSearch, KeepsCatalogueOrder) {
    const QStringList found = idsOf(searchGuides(QStringLiteral("caja")));
    const QStringList all = idsOf(guides());
    // At least three results, so that two or more neighbouring pairs are compared.
    ASSERT_GT(found.size(), 2);
    // A guide listed twice in a row fails as well, because both entries get the same index and the
    // comparison is strict.
    for (qsizetype i = 1; i < found.size(); ++i)
        EXPECT_LT(all.indexOf(found[i - 1]), all.indexOf(found[i]));
}

TEST(GuideSearch, SellingOnCreditLeadsToTheSettingAndTheCustomer) {
    for (const char* search : {"vender al crédito", "Vender al credito", "fiar"}) {
        SCOPED_TRACE(search);
        const QList<Guide> found = searchGuides(QString::fromUtf8(search));
        const auto how = std::find_if(found.cbegin(), found.cend(), [](const Guide& guide) {
            return guide.id == QStringLiteral("cuentas-por-cobrar");
        });
        // Stops the test here when the guide is missing, because the loop below dereferences the
        // iterator.
        ASSERT_NE(how, found.cend());
        // The newline after each block keeps a phrase from matching across the end of one block
        // and the start of the next.
        QString body;
        for (const Block& block : how->blocks)
            body += block.searchText() + u'\n';
        EXPECT_TRUE(body.contains(QStringLiteral("\"permitir la venta sin pago\"")));
        EXPECT_TRUE(body.contains(QStringLiteral("\"punto de venta\"")));
        EXPECT_TRUE(body.contains(QStringLiteral("elegí al cliente")));
    }
}
