/*
 * Loads small hand-made samples into a fresh company and compares the resulting rows, markers and
 * counters with exact values. The cases go from a whole load to a wipe alone, then to loads
 * refused during the wipe or failing after it, and last to a second sample over the first and the
 * codes and locations given to products. Many of them put a recognisable value in place first,
 * such as 40 points or a counter at 9, so that what was kept can be told from what was reset.
 * `steps` shows how far a load got.
 */
#include "demo_seed_fixture.h"

#include "data/settings/business_kind.h"
#include "data/settings/business_repository.h"
#include "data/settings/optional_modules.h"
#include "db/app_exec.h"
#include "db/app_meta.h"
#include "db/sqlite_db.h"
#include "support/on_both_executors.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

// The cases of this suite take a parameter and are written with TEST_P. The plain TEST cases
// further down need suite names of their own, since googletest does not let one suite mix the two
// kinds.
ON_BOTH_EXECUTORS(DemoSeed);

namespace {

// Three products, the first sold by weight. Its price is raised from 12 to 18, and the level-two
// price expected below follows from that.
DemoRubro smallPulperia() {
    DemoRubro rubro = handMadeRubro("pulperia", "tienda", 3, 1);
    rubro.products[0].price = 18;
    return rubro;
}

// `layaway_seq` is added as a control: it is not among the restarted counters, so a wipe must
// leave it at the value set here.
void setCounters(DemoSeedFixture& f, const QString& value) {
    for (const QString& counter : DemoDataService::restartedCounters() + QStringList{"layaway_seq"})
        AppMeta::set(f.db(), counter, value);
}

// Gives an empty Row when nothing matches, so check `isEmpty()` before trusting the fields.
Row rowOf(DemoSeedFixture& f, const QString& sql) {
    const Rows rows = f.db().rawQuery(sql);
    return rows.isEmpty() ? Row() : rows.first();
}

}  // namespace

// The catalogue steps, the business record and step 13, run on a worker's
// own connection: the rows are the sample's, and the kind and modules in
// memory stay as they were until the UI thread loads them.
TEST_P(DemoSeed, LoadsTheSampleOnItsOwnConnectionLeavingMemoryAlone) {
    DemoSeedFixture f;
    // The fiscal fields are filled in first so that the checks after the load can tell which of
    // them it clears and which it keeps.
    Business before = BusinessRepository(&f.db()).get();
    before.cai = "CAI-DE-PRUEBA-77";
    before.sarEnabled = true;
    before.caiFrom = 1;
    before.caiTo = 500;
    BusinessRepository(&f.db()).update(before);
    // The points mark the default customer's row: finding 40 afterwards shows that the load kept
    // its balance.
    f.db().execute("UPDATE customers SET points = 40 WHERE is_default = 1");
    const QString kindBefore = BusinessKind::current().key;
    const QStringList modulesBefore = OptionalModules::enabled();

    DemoDataService service;
    const DemoResult result = f.seed(service, smallPulperia());

    EXPECT_EQ(result.rubro.key, "pulperia");
    EXPECT_EQ(result.products, 3);
    EXPECT_EQ(result.suppliers, 3);
    EXPECT_EQ(result.customers, 6);
    QList<int> everyStep;
    // The range includes both ends, so a whole load reports `kSteps` + 1 times, beginning with 0.
    for (int step = 0; step <= DemoLoad::kSteps; ++step)
        everyStep << step;
    EXPECT_EQ(f.steps, everyStep) << "the count of steps comes first, before any is done";

    const Row first = rowOf(f, "SELECT * FROM products WHERE code = 'PUL1001'");
    ASSERT_FALSE(first.isEmpty());
    // The second price is 12% under the first: 18 × 0.88 = 15.84 here, and 14 × 0.88 = 12.32 for
    // the third product below.
    EXPECT_DOUBLE_EQ(first.toDouble("price2"), 15.84);
    EXPECT_DOUBLE_EQ(first.toDouble("qty2"), 12);
    EXPECT_DOUBLE_EQ(first.toDouble("min_stock"), 10);
    EXPECT_EQ(first.toText("location"), "");
    EXPECT_EQ(first.toText("type"), "product");
    // The product sold by weight has a minimum of 10 and the two sold by unit have 5.
    EXPECT_EQ(f.column("SELECT min_stock FROM products ORDER BY id"),
              (QStringList{"10", "5", "5"}));
    EXPECT_EQ(f.column("SELECT price2 FROM products WHERE code = 'PUL1003'"), QStringList{"12.32"});
    // Rows one and three share Primera, so three products make two categories, numbered in the
    // order the sample first names them.
    EXPECT_EQ(f.column("SELECT name FROM categories ORDER BY id"),
              (QStringList{"Primera", "Segunda"}));
    EXPECT_TRUE(f.column("SELECT name FROM brands").contains("Marca Inventada"));

    // Each supplier's phone is 137 above the one before: 9910000, 9910137, 9910274.
    EXPECT_EQ(f.column("SELECT phone FROM suppliers ORDER BY id"),
              (QStringList{"9910000", "9910137", "9910274"}));
    EXPECT_EQ(f.column("SELECT rtn FROM suppliers ORDER BY id"),
              (QStringList{"08011990000123", "08011991001123", "08011992002123"}));

    EXPECT_EQ(f.column("SELECT name || '/' || points FROM customers WHERE is_default = 1"),
              QStringList{"Consumidor Final/40"});
    // Six customers besides the default one. The third is alone at price level 2, which is how the
    // firm is found a few lines down.
    EXPECT_EQ(f.column("SELECT credit_days || '/' || price_level FROM customers WHERE "
                       "is_default = 0 ORDER BY id"),
              (QStringList{"15/1", "30/1", "30/2", "0/1", "0/1", "0/1"}));
    const QRegularExpression phone("^\\d{4}-\\d{4}$");
    for (const QString& number : f.column("SELECT phone FROM customers WHERE is_default = 0"))
        EXPECT_TRUE(phone.match(number).hasMatch()) << number.toStdString();
    const Row firm = rowOf(f, "SELECT * FROM customers WHERE price_level = 2");
    EXPECT_EQ(firm.toText("company"), firm.toText("name"));
    EXPECT_TRUE(QRegularExpression("^\\d{14}$").match(firm.toText("rtn")).hasMatch());
    EXPECT_EQ(f.column("SELECT COUNT(*) FROM customers WHERE is_default = 0 AND rtn != ''"),
              QStringList{"1"});

    const Business business = BusinessRepository(&f.db()).get();
    EXPECT_EQ(business.name, "Negocio de prueba pulperia");
    // The load switches the fiscal mode off and sets the end of the range to 0, while the text of
    // the CAI typed before stays.
    EXPECT_FALSE(business.sarEnabled);
    EXPECT_FALSE(business.sarConfigured());
    EXPECT_EQ(business.cai, "CAI-DE-PRUEBA-77");
    EXPECT_EQ(business.caiTo, 0);
    EXPECT_DOUBLE_EQ(business.taxRate, 15);
    EXPECT_TRUE(phone.match(business.phone).hasMatch());
    EXPECT_EQ(business.rtn.size(), 14);

    EXPECT_EQ(f.meta("demo_seeded"), "pulperia");
    EXPECT_EQ(DemoDataService::seededRubro(f.db()), QString("pulperia"));
    EXPECT_EQ(f.meta("business_kind"), "tienda");
    EXPECT_EQ(f.meta("enabled_modules"), BusinessKind::byKey("tienda").modules.join(","));
    EXPECT_EQ(f.meta("known_modules"), OptionalModules::todos().join(","));
    // The stored kind is now the sample's, yet the values held in memory must equal those noted
    // before the load.
    EXPECT_EQ(BusinessKind::current().key, kindBefore);
    EXPECT_EQ(OptionalModules::enabled(), modulesBefore);
}

TEST_P(DemoSeed, WipeEmptiesTheOperationalTablesAndRestartsTheCounters) {
    DemoSeedFixture f;
    DemoDataService service;
    f.seed(service, smallPulperia());
    // After a load the counters could hold various numbers; 9 everywhere makes both a reset to 0
    // and an untouched counter plain to see.
    setCounters(f, "9");
    const QStringList brands = f.column("SELECT name FROM brands ORDER BY id");
    const QStringList units = f.column("SELECT name FROM units ORDER BY id");

    f.wipe();

    for (const QString& table : DemoDataService::wipedTables())
        EXPECT_EQ(f.column("SELECT COUNT(*) FROM " + table), QStringList{"0"})
            << table.toStdString();
    EXPECT_EQ(f.column("SELECT name FROM customers"), QStringList{"Consumidor Final"});
    for (const QString& counter : DemoDataService::restartedCounters())
        EXPECT_EQ(f.meta(counter), "0") << counter.toStdString();
    EXPECT_EQ(f.meta("layaway_seq"), "9");
    // Wiping alone does not touch the marker, nor the brands and units compared next.
    EXPECT_EQ(f.meta("demo_seeded"), "pulperia");
    EXPECT_EQ(f.column("SELECT name FROM brands ORDER BY id"), brands);
    EXPECT_EQ(f.column("SELECT name FROM units ORDER BY id"), units);
}

// A company file from before a table existed is wiped all the same.
TEST_P(DemoSeed, WipeSkipsATableTheFileDoesNotHave) {
    DemoSeedFixture f;
    DemoDataService service;
    f.seed(service, smallPulperia());
    SqliteDb::open(f.company().dbPath())->execute("DROP TABLE dining_tables");

    f.wipe();

    EXPECT_EQ(f.column("SELECT COUNT(*) FROM products"), QStringList{"0"});
    EXPECT_EQ(f.meta("sale_seq"), "0");
}

// One delete refused half-way undoes the whole wipe, and the load stops
// there: nothing deleted, the counters and the marker as they were.
TEST_P(DemoSeed, ARefusedDeleteKeepsEveryRowCounterAndTheMarker) {
    DemoSeedFixture f;
    DemoDataService service;
    f.seed(service, smallPulperia());
    setCounters(f, "9");
    // The trigger fires for each deleted row, so it needs suppliers to be there; the load above
    // provides them. ABORT makes the delete fail with an error.
    SqliteDb::open(f.company().dbPath())
        ->execute(
            "CREATE TRIGGER keep_suppliers BEFORE DELETE ON suppliers "
            "BEGIN SELECT RAISE(ABORT, 'proveedores protegidos'); END");
    // Taken after the counters and the trigger are set, so the dump holds the exact state both
    // failures must leave.
    const QStringList before = f.dump(f.tables());

    // The same refusal is met by two routes: the wipe inside a load, and the wipe on its own.
    EXPECT_ANY_THROW(f.seed(service, handMadeRubro("ferreteria", "ferreteria", 4)));
    EXPECT_ANY_THROW(f.wipe());

    EXPECT_EQ(f.dump(f.tables()), before);
    EXPECT_EQ(f.meta("sale_seq"), "9");
    EXPECT_EQ(f.meta("demo_seeded"), "pulperia");
    // The 0 is the report made before any work. `wipe()` reports no steps, so the list is still
    // that of the refused load.
    EXPECT_EQ(f.steps, QList<int>{0}) << "no step done";
}

// A step that fails after the wipe ends the load with its error; what was
// done stays, and the marker still names the sample loaded before.
TEST_P(DemoSeed, ALoadThatFailsHalfWayKeepsTheEarlierMarker) {
    DemoSeedFixture f;
    DemoDataService service;
    f.seed(service, smallPulperia());
    DemoRubro clashing = handMadeRubro("super", "tienda", 3);
    // All three products get one code, and the clash makes the load fail while it is writing them.
    for (DemoProduct& row : clashing.products)
        row.code = QStringLiteral("7501234500009");

    EXPECT_ANY_THROW(f.seed(service, clashing));

    // Two steps were completed before the failure. The business name is already the new sample's
    // and the old suppliers are gone, so a failed load is not rolled back as a whole.
    EXPECT_EQ(f.steps, (QList<int>{0, 1, 2}));
    EXPECT_EQ(f.meta("demo_seeded"), "pulperia");
    EXPECT_EQ(f.column("SELECT name FROM business"), QStringList{"Negocio de prueba super"});
    EXPECT_EQ(f.column("SELECT COUNT(*) FROM suppliers"), QStringList{"0"});
}

// Another sample replaces the categories, while brands and units of the
// earlier one stay in their lists.
TEST(DemoSeedAgain, TheNextSampleReplacesCategoriesAndKeepsBrandsAndUnits) {
    DemoSeedFixture f;
    DemoDataService service;
    f.seed(service, smallPulperia());
    // The new rows are sold by unit and, once cleared, have no brand, so this sample brings
    // neither Marca Inventada nor Libra itself.
    DemoRubro next = handMadeRubro("ropa", "ropa", 2);
    for (DemoProduct& row : next.products) {
        row.category = QStringLiteral("Caballero");
        row.brand.clear();
    }

    f.seed(service, next);

    EXPECT_EQ(f.column("SELECT name FROM categories"), QStringList{"Caballero"});
    EXPECT_TRUE(f.column("SELECT name FROM brands").contains("Marca Inventada"));
    EXPECT_TRUE(f.column("SELECT name FROM units").contains("Libra"));
    EXPECT_EQ(f.column("SELECT code FROM products ORDER BY id"),
              (QStringList{"ROP1001", "ROP1002"}));
    // The default customer plus six. Had the second load added to the first, there would be 13.
    EXPECT_EQ(f.column("SELECT COUNT(*) FROM customers"), QStringList{"7"});
}

TEST(DemoSeededRubro, ABlankOrAbsentMarkerMeansNoDemo) {
    DemoSeedFixture f;
    EXPECT_EQ(DemoDataService::seededRubro(f.db()), std::nullopt);
    // A marker made of blanks counts as no marker.
    AppMeta::set(f.db(), "demo_seeded", "  ");
    EXPECT_EQ(DemoDataService::seededRubro(f.db()), std::nullopt);
    AppMeta::set(f.db(), "demo_seeded", "taller");
    // Called without a database, it must find the marker in the company the fixture has open.
    EXPECT_EQ(DemoDataService::seededRubro(), QString("taller"));
}

TEST(DemoSeedCatalogue, CodesAndLocationsFollowTheSample) {
    struct Case {
        const char* key;
        int rows;
        int index;
        const char* code;
        const char* location;
    };
    // A code is the key's first three letters in capitals and 1000 plus the row's number, so index
    // 23 gives RES1024. In the ferreteria rows, index 5 lands in aisle 2 (5 % 4 + 1) and on shelf
    // C (5 % 3 = 2, counting from A).
    const Case cases[] = {
        {"ferreteria", 6, 0, "FER1001", "Pasillo 1 · Estante A"},
        {"ferreteria", 6, 3, "FER1004", "Pasillo 4 · Estante A"},
        {"ferreteria", 6, 4, "FER1005", "Pasillo 1 · Estante B"},
        {"ferreteria", 6, 5, "FER1006", "Pasillo 2 · Estante C"},
        {"restaurante", 24, 23, "RES1024", ""},
        {"farmacia", 8, 7, "FAR1008", "Gaveta 2"},
        {"ropa", 5, 4, "ROP1005", "Góndola 2"},
        {"super", 10, 9, "7501234500009", "Pasillo 2"},
        {"carniceria", 2, 1, "CAR1002", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " row " + std::to_string(c.index));
        DemoSeedFixture f;
        // The kind is the same for all the cases, so it is not what makes their locations differ.
        DemoRubro rubro = handMadeRubro(c.key, "general", c.rows);
        // These rows bring their own codes, and the load must keep them instead of making some
        // from the key. The number is padded to two digits: i = 9 gives 7501234500009.
        if (QLatin1String(c.key) == QLatin1String("super"))
            for (int i = 0; i < rubro.products.size(); ++i)
                rubro.products[i].code = QStringLiteral("75012345000%1").arg(i, 2, 10, QChar('0'));
        DemoDataService service;
        f.seed(service, rubro);
        const QStringList codes = f.column("SELECT code FROM products ORDER BY id");
        const QStringList locations = f.column("SELECT location FROM products ORDER BY id");
        // This must stop the case on a short list, because `at()` below needs a valid index.
        ASSERT_EQ(codes.size(), c.rows);
        EXPECT_EQ(codes.at(c.index), c.code);
        EXPECT_EQ(locations.at(c.index), QString::fromUtf8(c.location));
    }
}
