#include "demo_seed_fixture.h"

#include "data/settings/business_kind.h"
#include "db/app_exec.h"

#include <gtest/gtest.h>

namespace {

struct SampleLoad {
    const char* key;
    int products;
    QStringList categories;  // in order of creation
    const char* kind;
};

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
        ASSERT_NE(rubro, nullptr);
        DemoSeedFixture f;
        DemoDataService service;
        const DemoResult result = f.seed(service, *rubro);

        EXPECT_EQ(result.products, expected.products);
        EXPECT_EQ(f.column("SELECT COUNT(*) FROM products"),
                  QStringList{QString::number(expected.products)});
        EXPECT_EQ(f.column("SELECT name FROM categories ORDER BY id"), expected.categories);
        EXPECT_EQ(result.suppliers, 3);
        EXPECT_EQ(f.column("SELECT COUNT(*) FROM suppliers"), QStringList{"3"});
        EXPECT_EQ(result.customers, 6);
        EXPECT_EQ(f.column("SELECT COUNT(*) FROM customers"), QStringList{"7"});
        EXPECT_EQ(f.meta("demo_seeded"), expected.key);
        EXPECT_EQ(f.meta("business_kind"), expected.kind);
        EXPECT_EQ(f.meta("enabled_modules"), BusinessKind::byKey(expected.kind).modules.join(","));
        EXPECT_EQ(f.column("SELECT sar_enabled FROM business"), QStringList{"0"});
        const QString firmSuffix =
            expected.key == QLatin1String("ferreteria") ? QStringLiteral(" S. de R.L.") : QString();
        EXPECT_EQ(f.column("SELECT company = name || ? FROM customers WHERE price_level = 2",
                           {firmSuffix}),
                  QStringList{"1"});
    }
}
