/*
 * Covers the rules for saving a product's presentations and the order in which they are read back.
 * Most tests save through ProductUnitRepository and compare either the refusal sentence or the
 * rows returned. The last one makes two registers claim the same code at once, to show that the
 * check made before writing is not the sole guard.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/product_unit_exception.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/models/row_fields.h"
#include "support/another_register.h"
#include "support/interleaving_db.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

// Builds a presentation that has not been stored; save returns the copy that carries the id.
ProductUnit unit(qint64 productId, const QString& name, double factor, const QString& code = {}) {
    ProductUnit u;
    u.productId = productId;
    u.name = name;
    u.factor = factor;
    u.code = code;
    return u;
}

// An empty result means the save went through, so a call that is not refused leaves a row behind.
// Exceptions of other types pass through and fail the test.
QString refusal(const ProductUnit& u) {
    try {
        ProductUnitRepository().save(u);
    } catch (const ProductUnitException& e) {
        return e.message();
    }
    return {};
}

}  // namespace

TEST(ProductUnitRepository, ValidationSentences) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("A", 0);
    // Name and factor are valid here, so the negative cost is the one rule it can break.
    ProductUnit negative = unit(id, "Caja", 12);
    negative.cost = -1;
    struct Case {
        ProductUnit unit;
        QString message;
    };
    // The factor may be a fraction such as 0.5, but not 0, a negative or exactly 1. The last two
    // cases are accepted and really stored.
    for (const Case& c :
         {Case{unit(id, "   ", 12), "La presentación necesita un nombre."},
          Case{unit(id, "Caja", 0), "La presentación tiene que traer más de cero unidades."},
          Case{unit(id, "Caja", -2), "La presentación tiene que traer más de cero unidades."},
          Case{unit(id, "Caja", 1),
               "Una presentación de una sola unidad es la unidad base: no hace falta crearla."},
          Case{negative, "El precio y el costo no pueden ser negativos."},
          Case{unit(id, "Media", 0.5), ""}, Case{unit(id, "Caja", 12), ""}}) {
        EXPECT_EQ(refusal(c.unit), c.message) << c.unit.name.toStdString();
    }
}

TEST(ProductUnitRepository, CodesClashWithOtherPresentationsAndProducts) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("750100", 0);
    ProductUnitRepository repo;
    // Name and code are trimmed before storing, so the later clash with "7501" is against the
    // trimmed text.
    const ProductUnit box = repo.save(unit(id, "  Caja  ", 12, " 7501 "));
    EXPECT_NE(box.id, 0);
    EXPECT_EQ(box.name, "Caja");
    EXPECT_EQ(box.code, "7501");
    EXPECT_EQ(refusal(unit(id, "Otra", 6, "7501")), "Ese código ya lo usa otra presentación.");
    // The typed code is trimmed before it is compared with product codes too; otherwise " 750100 "
    // would slip past the product's own code.
    EXPECT_EQ(refusal(unit(id, "Otra", 6, " 750100 ")),
              "Ese código ya es el del producto \"Producto 750100\".");
    // The copy keeps the id of the stored row, so saving it updates that row and must not clash
    // with its own code.
    ProductUnit edited = box;
    edited.price = 100;
    EXPECT_EQ(refusal(edited), "") << "its own code does not count";
    // Two presentations without a code may coexist: an empty code is not treated as a duplicate.
    repo.save(unit(id, "Sin código 1", 2));
    repo.save(unit(id, "Sin código 2", 3));
    // Caja and the two without a code; neither refused "Otra" was stored and the edit added no
    // row.
    EXPECT_EQ(repo.of(id).size(), 3);
    EXPECT_EQ(repo.byCode("  7501 ")->price, 100);
    // Blank text finds nothing, even though two stored presentations have no code.
    EXPECT_FALSE(repo.byCode("   "));
    // The quote is part of the searched text and does not end the SQL string, so it matches no
    // code.
    EXPECT_FALSE(repo.byCode("7501'; --"));
}

TEST(ProductUnitRepository, OrderAndMaps) {
    CatalogueFixture f;
    const qint64 a = f.addProduct("A", 0);
    const qint64 b = f.addProduct("B", 0);
    ProductUnitRepository repo;
    ProductUnit late = unit(a, "Docena", 12);
    late.position = 1;
    repo.save(late);
    repo.save(unit(a, "Fardo", 24));
    repo.save(unit(a, "Media", 6));
    const ProductUnit onlyB = repo.save(unit(b, "Caja", 10));
    QStringList names;
    for (const ProductUnit& u : repo.of(a))
        names << u.name;
    // Position decides before factor: Media (6) and Fardo (24) share position 0, and Docena comes
    // last at position 1 although 12 is less than 24.
    EXPECT_EQ(names, QStringList({"Media", "Fardo", "Docena"}));
    EXPECT_EQ(repo.idsWithUnits(), QSet<qint64>({a, b}));
    // Caja was B's one presentation, so B has to leave the set with it.
    repo.remove(onlyB.id);
    EXPECT_EQ(repo.idsWithUnits(), QSet<qint64>({a}));
}

TEST(ProductUnitRepository, MainPresentationIsTheFirstByPositionFactorAndId) {
    CatalogueFixture f;
    const qint64 boxed = f.addProduct("A", 0);
    const qint64 plain = f.addProduct("B", 0);
    const qint64 sacks = f.addProduct("C", 0);
    const ProductUnitRepository units;
    ProductUnit dozen = unit(boxed, "Docena", 12);
    dozen.position = 1;
    units.save(dozen);
    units.save(unit(boxed, "Caja", 24));  // position 0 comes first whatever its factor
    units.save(unit(sacks, "Saco", 50));
    units.save(unit(sacks, "Medio saco", 25));  // same position: the smaller factor first
    const QHash<qint64, ProductUnit> main = units.mainByProduct();
    EXPECT_EQ(main.value(boxed).name, QStringLiteral("Caja"));
    EXPECT_EQ(main.value(sacks).name, QStringLiteral("Medio saco"));
    // Asked with contains because QHash::value would return a default presentation for a missing
    // key and hide the difference.
    EXPECT_FALSE(main.contains(plain));
}

ON_BOTH_EXECUTORS(PresentationCodeTakenMeanwhile);

// Two registers give the same code to a presentation at once: the other one
// saves between this one's check and its write.
TEST_P(PresentationCodeTakenMeanwhile, OneGetsTheCodeAndTheOtherTheSentence) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("A", 0);
    // Declared before the database wrapper because the callback assigns to it by reference; it
    // stays empty until that callback has run.
    std::future<QString> other;
    InterleavingDb mine(f.db(), QStringLiteral("FROM product_units WHERE code"), [&] {
        other = startOnAnotherRegister(f.db(), [id](AppDb& own) {
            ProductUnitRepository(&own).save(unit(id, "Caja", 12, "7501"));
        });
    });
    QStringList refusals = {
        messageOf([&] { ProductUnitRepository(&mine).save(unit(id, "Fardo", 24, "7501")); })};
    // Has to come after the first save, which is what starts the rival. Waiting here also makes
    // sure the rival has finished before the rows are counted.
    refusals << other.get();
    // Either register may win, so the two outcomes are sorted; the empty one, meaning success,
    // comes first.
    refusals.sort();
    EXPECT_EQ(refusals, QStringList({"", "Ese código ya lo usa otra presentación."}));
    EXPECT_EQ(RowFields::firstInteger(
                  f.db().rawQuery("SELECT COUNT(*) FROM product_units WHERE code = '7501'")),
              1);
}
