/*
 * Tests the catalogue of variant attributes, such as Color, and the ordered values under each. The
 * tests change it through VariantCatalogRepository and compare either what all() returns or the
 * stored positions that positionsOf reads from the table. They also check that variants already
 * named after a value are counted by usageOfValue and survive when the attribute is deleted.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/catalogue_name_taken.h"
#include "data/catalogue/variant_catalog_repository.h"
#include "db/app_exec.h"
#include "support/message_of.h"

#include <gtest/gtest.h>

namespace {

QStringList namesOf(const QList<VariantAttribute>& attributes) {
    QStringList names;
    for (const VariantAttribute& a : attributes)
        names << a.name;
    return names;
}

QStringList valuesOf(const VariantAttribute& attribute) {
    QStringList values;
    for (const VariantValue& v : attribute.values)
        values << v.value;
    return values;
}

// "value:sort" of every value of the attribute, by position.
QStringList positionsOf(AppDb& db, qint64 attributeId) {
    // Reading the table shows the position numbers themselves, including gaps that a plain list of
    // values would hide.
    QStringList out;
    for (const Row& row : db.rawQuery("SELECT value, sort FROM variant_values "
                                      "WHERE attribute_id = ? ORDER BY sort",
                                      {attributeId}))
        out << row.toText("value") + u':' + QString::number(row.toInt("sort"));
    return out;
}

}  // namespace

TEST(VariantCatalog, ANewCompanyHasTheSeededAttributesByName) {
    CatalogueFixture f;
    const QList<VariantAttribute> all = VariantCatalogRepository().all();
    EXPECT_EQ(namesOf(all), QStringList({"Color", "Presentación", "Sabor", "Talla"}));
    // Sizes come in their stored position; by text, "L" would come before "S".
    EXPECT_EQ(valuesOf(all.last()), QStringList({"XS", "S", "M", "L", "XL", "XXL"}));
}

TEST(VariantCatalog, AddValueGoesAfterTheHighestPositionAndSkipsADuplicate) {
    CatalogueFixture f;
    VariantCatalogRepository repo;
    const qint64 material = repo.createAttribute("  Material ");
    repo.addValue(material, "Algodón");
    EXPECT_EQ(positionsOf(f.db(), material), QStringList({"Algodón:0"})) << "empty attribute";
    repo.addValue(material, "Lino");
    // Opens a gap after "Algodón:0". The next value must get 6, one past the highest position, and
    // not 2, the number of values.
    f.db().rawUpdate("UPDATE variant_values SET sort = 5 WHERE value = 'Lino'");
    repo.addValue(material, "Seda");
    // Equal to "Seda" once trimmed, so it is skipped without an error.
    repo.addValue(material, " Seda ");
    EXPECT_EQ(positionsOf(f.db(), material), QStringList({"Algodón:0", "Lino:5", "Seda:6"}));

    const qint64 tela = repo.createAttribute("Tela");
    repo.addValue(tela, "Seda");
    EXPECT_EQ(positionsOf(f.db(), tela), QStringList({"Seda:0"})) << "same text, other attribute";
}

TEST(VariantCatalog, ValuesComeInPositionThenTextOrder) {
    CatalogueFixture f;
    VariantCatalogRepository repo;
    const qint64 id = repo.createAttribute("Aroma");
    for (const char* v : {"Menta", "Canela", "Anís"})
        repo.addValue(id, v);
    // With all positions equal, the text alone decides the order, which differs from the order of
    // insertion.
    f.db().rawUpdate("UPDATE variant_values SET sort = 0 WHERE attribute_id = ?", {id});
    EXPECT_EQ(valuesOf(repo.all().first()), QStringList({"Anís", "Canela", "Menta"}));
}

TEST(VariantCatalog, UsableLeavesOutAnAttributeWithoutValues) {
    CatalogueFixture f;
    VariantCatalogRepository repo;
    repo.createAttribute("Aroma");
    EXPECT_TRUE(namesOf(repo.all()).contains("Aroma"));
    EXPECT_EQ(namesOf(repo.usable()), QStringList({"Color", "Presentación", "Sabor", "Talla"}));
}

TEST(VariantCatalog, ATakenNameIsRefusedWithItsOwnSentenceAndChangesNothing) {
    CatalogueFixture f;
    VariantCatalogRepository repo;
    EXPECT_EQ(messageOf<CatalogueNameTaken>([&] { repo.createAttribute(" Color "); }),
              "Ya existe un atributo con ese nombre");
    // Names that differ in letter case are separate, so "color" can stand beside "Color".
    const qint64 id = repo.createAttribute("color");
    EXPECT_EQ(messageOf<CatalogueNameTaken>([&] { repo.renameAttribute(id, " Talla "); }),
              "Ya existe un atributo con ese nombre");
    // Renaming to its own current name must not count as a clash with itself.
    repo.renameAttribute(id, "color");
    repo.renameAttribute(id, " Tono ");
    EXPECT_TRUE(namesOf(repo.all()).contains("Tono"));

    repo.addValue(id, "Rojo");
    repo.addValue(id, "Azul");
    const VariantAttribute tone = repo.all().at(namesOf(repo.all()).indexOf("Tono"));
    // The second value added, "Azul".
    const qint64 blue = tone.values.at(1).id;
    EXPECT_EQ(messageOf<CatalogueNameTaken>([&] { repo.renameValue(blue, " Rojo "); }),
              "Ya existe \"Rojo\" en Tono");
    // Values follow the same rule on letter case: "rojo" is accepted beside "Rojo" and keeps
    // position 1.
    repo.renameValue(blue, "rojo");
    EXPECT_EQ(positionsOf(f.db(), id), QStringList({"Rojo:0", "rojo:1"}));
}

TEST(VariantCatalog, DeletingAnAttributeTakesItsValuesAndLeavesVariantsAlone) {
    CatalogueFixture f;
    const qint64 product = f.addProduct("CAM", 0);
    // The variant carries the value as text in its name, so it can outlive the attribute.
    f.db().insert("product_variants", {{"product_id", product}, {"name", "M · Rojo"}});
    VariantCatalogRepository repo;
    // Color is first by name. It starts with six values, so five are left after one is deleted.
    const VariantAttribute color = repo.all().first();
    repo.renameValue(color.values.at(2).id, " Carmesí ");
    EXPECT_EQ(valuesOf(repo.all().first()).at(2), "Carmesí");
    repo.deleteValue(color.values.at(0).id);
    EXPECT_EQ(repo.all().first().values.size(), 5);
    repo.deleteAttribute(color.id);
    EXPECT_FALSE(namesOf(repo.all()).contains("Color"));
    // Looks for the values by attribute id, so rows left without their attribute would be found.
    EXPECT_TRUE(positionsOf(f.db(), color.id).isEmpty());
    EXPECT_EQ(f.countOf("product_variants"), 1);
}

TEST(VariantCatalog, UsageCountsTheValueAsAWholePartOfVariantNames) {
    CatalogueFixture f;
    const qint64 product = f.addProduct("CAM", 0);
    for (const char* name : {"Rojo", "Rojo · M", "S · Rojo", "S · Rojo · Algodón", "Rojizo",
                             "S · rojo", "MX · Rojo", "M_ · Azul", "50% · Azul"})
        f.db().insert("product_variants", {{"product_id", product}, {"name", name}});
    VariantCatalogRepository repo;
    // "Rojo": alone, first, last, middle, in another letter case and after "MX";
    // never inside "Rojizo". "M_" and "50%" match only themselves.
    const struct {
        // Two names hold characters that SQL LIKE treats as wildcards. Read that way, "M_" would
        // also match the "MX" of "MX · Rojo" and count 2, and "%" would match all nine names
        // instead of none.
        const char* value;
        qint64 expected;
    } cases[] = {{"Rojo", 6}, {"M_", 1}, {"50%", 1}, {"%", 0}, {"Verde", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(repo.usageOfValue(c.value), c.expected) << c.value;
}
