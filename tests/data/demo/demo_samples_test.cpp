/*
 * Loads the demo samples through DemoDataService and checks what each leaves in the company. A
 * table of expected values drives the first test, which compares the service's own counts with the
 * tables and then applies the whole-load checks shared with the LAN test. The last test compares
 * full dumps to show that the choices follow a sequence held by the service: fresh services agree,
 * while a second load of the same service differs.
 */
#include "demo_seed_fixture.h"

#include "data/settings/business_kind.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

// What one sample must leave behind. Several samples share a kind: the butcher's and the
// supermarket are both a "tienda".
struct SampleLoad {
    const char* key;
    int products;
    QStringList categories;  // in order of creation
    const char* kind;
};

// The list is built on the first call and kept, so the reference stays valid for the whole run.
const QList<SampleLoad>& sampleLoads() {
    static const QList<SampleLoad> loads = {
        {"pulperia",
         18,
         {"Granos", "Despensa", "Lácteos", "Bebidas", "Panadería", "Golosinas", "Limpieza"},
         "tienda"},
        {"super",
         199,
         {"Bebidas", "Galletas y snacks", "Lácteos", "Abarrotes", "Café y té", "Enlatados",
          "Dulces y chocolates", "Cereales", "Cuidado personal", "Limpieza del hogar"},
         "tienda"},
        {"ferreteria",
         18,
         {"Herramienta", "Materiales", "Plomería", "Eléctrico", "Pintura", "Tornillería"},
         "ferreteria"},
        {"farmacia",
         18,
         {"Analgésicos", "Antibióticos", "Antialérgicos", "Digestivo", "Respiratorio",
          "Primeros auxilios", "Equipo", "Bebé", "Cuidado personal", "Vitaminas"},
         "farmacia"},
        {"carniceria",
         16,
         {"Res", "Cerdo", "Pollo", "Embutidos", "Lácteos", "Complementos"},
         "tienda"},
        {"restaurante",
         24,
         {"Platos", "Antojitos", "Bebidas", "Postres", "Insumos"},
         "restaurante"},
        {"ropa", 17, {"Caballero", "Dama", "Niños", "Calzado", "Accesorios"}, "ropa"},
        {"celulares", 14, {"Repuestos", "Accesorios", "Servicios"}, "celulares"},
        {"taller",
         15,
         {"Lubricantes", "Filtros", "Frenos", "Eléctrico", "Motor", "Suspensión", "Llantas"},
         "taller"},
    };
    return loads;
}

}  // namespace

// Every sample, loaded into a fresh company by a fresh service, leaves the
// catalogue, the people, the kind, the modules and the marker it stands for.
TEST(DemoSamples, EachSampleLoadsItsCatalogueKindAndPeople) {
    for (const SampleLoad& expected : sampleLoads()) {
        SCOPED_TRACE(expected.key);
        const DemoRubro* rubro = DemoRubro::byKey(expected.key);
        // Stops the test here if the key is unknown, because the pointer is dereferenced below.
        ASSERT_NE(rubro, nullptr);
        // Made inside the loop, so each sample starts from a company without the rows of the one
        // before.
        DemoSeedFixture f;
        DemoDataService service;
        const DemoResult result = f.seed(service, *rubro);

        EXPECT_EQ(result.products, expected.products);
        EXPECT_EQ(f.column("SELECT COUNT(*) FROM products"),
                  QStringList{QString::number(expected.products)});
        // Ordering by id gives the order of creation, which has to match the expected list name by
        // name.
        EXPECT_EQ(f.column("SELECT name FROM categories ORDER BY id"), expected.categories);
        EXPECT_EQ(result.suppliers, 3);
        EXPECT_EQ(f.column("SELECT COUNT(*) FROM suppliers"), QStringList{"3"});
        EXPECT_EQ(result.customers, 6);
        // The table holds one customer more than the six the load reports.
        EXPECT_EQ(f.column("SELECT COUNT(*) FROM customers"), QStringList{"7"});
        EXPECT_EQ(f.meta("demo_seeded"), expected.key);
        EXPECT_EQ(f.meta("business_kind"), expected.kind);
        EXPECT_EQ(f.meta("enabled_modules"), BusinessKind::byKey(expected.kind).modules.join(","));
        EXPECT_EQ(f.column("SELECT sar_enabled FROM business"), QStringList{"0"});
        const QString firmSuffix =
            expected.key == QLatin1String("ferreteria") ? QStringLiteral(" S. de R.L.") : QString();
        // The comparison gives one row per customer at price level 2, and the single "1" expected
        // means there is exactly one and that its company is the name plus the suffix.
        EXPECT_EQ(f.column("SELECT company = name || ? FROM customers WHERE price_level = 2",
                           {firmSuffix}),
                  QStringList{"1"});

        // The second price is 12 percent below the first and applies from 12 units: a price of
        // 25.00 gives 22.00. The query counts the products that break this, so 0 is the good
        // answer.
        EXPECT_EQ(f.column("SELECT COUNT(*) FROM products WHERE ABS(price2 - ROUND(price * 0.88, "
                           "2)) > 0.001 OR qty2 != 12"),
                  QStringList{"0"});
        // The supermarket keeps its barcodes; the others get the key's letters and a number.
        QStringList codes;
        for (int i = 0; i < rubro->products.size(); ++i) {
            const QString& given = rubro->products[i].code;
            // The number follows the place in the list, not the count of missing codes: the first
            // product of "pulperia" gets PUL1001 and the third PUL1003.
            codes << (given.isEmpty()
                          ? QString(expected.key).left(3).toUpper() + QString::number(1001 + i)
                          : given);
        }
        EXPECT_EQ(f.column("SELECT code FROM products ORDER BY id"), codes);

        EXPECT_EQ(result.purchases, 6);
        EXPECT_EQ(f.column("SELECT COUNT(*) FROM purchases"), QStringList{"6"});
        // Only samples whose goods expire in batches get them, so the others must report none.
        EXPECT_EQ(result.batches, rubro->usesBatches ? 6 : 0);
        EXPECT_EQ(result.closedRegisters, 6);
        EXPECT_EQ(f.column("SELECT status || ' ' || COUNT(*) FROM cash_registers GROUP BY status "
                           "ORDER BY status"),
                  (QStringList{"closed 6", "open 1"}));
        EXPECT_GT(result.sales, 0);
        // Repairs that were charged have a sale of their own, which the service does not include
        // in its sales count, so they are added to match the table.
        EXPECT_EQ(
            f.column("SELECT COUNT(*) FROM sales").first().toInt(),
            result.sales +
                f.column("SELECT COUNT(*) FROM repairs WHERE sale_id IS NOT NULL").first().toInt());
        expectWholeLoadHolds(f);
    }
}

// The whole load as a register makes it through the principal PC: the same
// rules hold on the LAN.
ON_BOTH_EXECUTORS(DemoWholeLoad);

TEST_P(DemoWholeLoad, TheLoadedCompanyKeepsItsRules) {
    // Two samples stand for the rest here, each in its own company.
    for (const char* key : {"pulperia", "restaurante"}) {
        SCOPED_TRACE(key);
        DemoSeedFixture f;
        DemoDataService service;
        f.seed(service, *DemoRubro::byKey(key));
        expectWholeLoadHolds(f);
    }
}

// The first load of a run makes the same choices every time; the next load
// of the same service goes on with the sequence and makes others.
TEST(DemoSeedRepeat, TwoFreshServicesLoadAlikeAndTheSecondLoadOfOneDiffers) {
    const DemoRubro& rubro = *DemoRubro::byKey("pulperia");
    // Returns the company's contents as text, because the company itself ends with the call. The
    // service comes from outside, so its sequence lives on between calls.
    const auto loadInFreshCompany = [&rubro](DemoDataService& service) {
        DemoSeedFixture f;
        f.seed(service, rubro);
        QStringList tables = f.tables();
        tables.removeAll("users");  // PIN digests are salted afresh with each company
        return f.dump(tables);
    };
    DemoDataService one;
    DemoDataService other;
    const QStringList first = loadInFreshCompany(one);
    const QStringList same = loadInFreshCompany(other);
    // The second load of the same service, again in a fresh company, so only the sequence has
    // moved on.
    const QStringList next = loadInFreshCompany(other);

    // Collects the lines of one dump that the other lacks, so a failure prints those lines and not
    // two whole dumps.
    const auto onlyIn = [](const QStringList& lines, const QStringList& others) {
        QStringList missing;
        for (const QString& line : lines)
            if (!others.contains(line))
                missing << line;
        return missing.join(QLatin1Char('\n')).toStdString();
    };
    // Both directions are needed, as an extra line shows only when its own dump is the one
    // searched.
    EXPECT_EQ(onlyIn(first, same), "");
    EXPECT_EQ(onlyIn(same, first), "");
    EXPECT_NE(same, next);
}
