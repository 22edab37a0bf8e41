// The loads of the four catalogue list pages (categories, brands, units,
// variant attributes) on a 100,000-product company with 40 categories, 300
// brands and 30 units, one product in eleven writing its category and one in
// seven its brand and unit in capitals; on the company file and as a LAN register over loopback.
// Each page's read as it runs (the list and one grouped count of the products) beside the list read
// with one count per row, and beside the grouped reads through sqlite3 alone.
#include "bare_reads.h"
#include "bench_catalogue.h"
#include "bench_company.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "ui/brands/brand_list_loaded.h"
#include "ui/shared/pages/named_list_loaded.h"

#include "data/catalogue/brand_repository.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/unit_repository.h"
#include "data/catalogue/variant_catalog_repository.h"
#include "data/company/local_db.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100'000;
constexpr int kBrands = 300;
constexpr int kUnits = 30;

// Gives the products their brands and units by id, then rebuilds the lists to match. The products
// hold these names as text, so a list row and its products meet by name alone.
void shapeCatalogue() {
    AppDb& db = LocalDb::instance().database();
    // Product 77 is a multiple of 11 and of 7: its category goes to capitals, its brand is `MARCA
    // 77` and its unit `UNIDAD 17` (77 % 30). Product 8 gets `Marca 8` and `Unidad 8`. As 7 shares
    // no factor with 300 or 30, each brand and each unit occurs in both spellings.
    db.execute(
        QStringLiteral("UPDATE products SET "
                       "category = CASE WHEN id % 11 = 0 THEN upper(category) ELSE category END, "
                       "brand = CASE WHEN id % 7 = 0 THEN 'MARCA ' ELSE 'Marca ' END || (id % %1), "
                       "unit = CASE WHEN id % 7 = 0 THEN 'UNIDAD ' ELSE 'Unidad ' END || (id % %2)")
            .arg(kBrands)
            .arg(kUnits));
    // Emptied first, so that the lists hold just the rows created below.
    for (const char* table : {"categories", "brands", "units"})
        db.remove(QString::fromLatin1(table));
    const CategoryRepository categories;
    for (int i = 0; i < BenchCatalogue::kCategories; ++i)
        categories.create(BenchCatalogue::category(i));
    const BrandRepository brands;
    // Counts from 0 because `id % 300` gives 0 to 299: a list from 1 would leave the products of
    // `Marca 0` without a row.
    for (int i = 0; i < kBrands; ++i)
        brands.create(QStringLiteral("Marca %1").arg(i));
    const UnitRepository units;
    // From 0 for the same reason, up to `Unidad 29`.
    for (int i = 0; i < kUnits; ++i)
        units.create(QStringLiteral("Unidad %1").arg(i), QStringLiteral("u%1").arg(i));
    VariantCatalogRepository variants;
    // Three attributes of twelve values each, 36 values. The variant tables are not emptied above,
    // so these add to what the company already has.
    for (const char* name : {"Material", "Aroma", "Acabado"}) {
        const qint64 id = variants.createAttribute(QString::fromUtf8(name));
        for (int value = 0; value < 12; ++value)
            variants.addValue(id, QStringLiteral("Opción %1").arg(value));
    }
}

// Takes the read as a plain function of the database, so the same loop times each page's own
// function with no page or widget built.
template <typename Loaded>
void pageRead(benchmark::State& state, Loaded (*read)(AppDb&)) {
    // Looked up on each run and not once at startup: in the LAN benchmarks the caller has already
    // built its `LanCompany` by now.
    AppDb& db = LocalDb::instance().database();
    for (auto _ : state)
        benchmark::DoNotOptimize(read(db));
}

// The list, then `count` once for every row, as a page without the grouped
// read would ask.
template <typename Repository, typename Count>
void perRowRead(benchmark::State& state, Count count) {
    const Repository repository;
    qint64 total = 0;
    for (auto _ : state) {
        // Back to 0 on each pass, so the counter reports one pass and not the sum of them.
        total = 0;
        // `all()` runs once for a pass and the count once for each row it returns, so the cost
        // grows with the length of the list: 1 + 300 reads for the brands.
        for (const auto& row : repository.all())
            total += (repository.*count)(row.name);
    }
    // Shows whether the counts take in both spellings. Each product has a brand and a unit, so
    // those sums reach 100,000 only if the capitals are counted too; without the one in seven they
    // would stop near 85,700.
    state.counters["products"] = static_cast<double>(total);
}

void BM_CategoriesRead(benchmark::State& state) {
    pageRead(state, &NamedListLoaded<Category>::read<CategoryRepository>);
}
void BM_LanCategoriesRead(benchmark::State& state) {
    // Must be built before the read and stay alive through it, as in the other LAN benchmarks
    // here.
    LanCompany lan;
    pageRead(state, &NamedListLoaded<Category>::read<CategoryRepository>);
}
void BM_CategoriesPerRow(benchmark::State& state) {
    perRowRead<CategoryRepository>(state, &CategoryRepository::productCount);
}
// Each of the per-row counts is asked through the LAN register here, so the distance from
// `BM_CategoriesPerRow` is the price of asking row by row over the connection.
void BM_LanCategoriesPerRow(benchmark::State& state) {
    LanCompany lan;
    perRowRead<CategoryRepository>(state, &CategoryRepository::productCount);
}
void BM_BareCategoriesRead(benchmark::State& state) {
    // The comparison holds only while these statements ask for the same as `NamedListLoaded` does
    // for categories; a change in that read has to be repeated here.
    measureBareReads(state, {"SELECT * FROM categories ORDER BY name",
                             "SELECT category AS name, COUNT(*) AS n FROM products "
                             "WHERE category IS NOT NULL GROUP BY category",
                             "SELECT name FROM categories"});
}

void BM_BrandsRead(benchmark::State& state) {
    pageRead(state, &BrandListLoaded::read);
}
void BM_LanBrandsRead(benchmark::State& state) {
    LanCompany lan;
    pageRead(state, &BrandListLoaded::read);
}
void BM_BrandsPerRow(benchmark::State& state) {
    perRowRead<BrandRepository>(state, &BrandRepository::productCount);
}
void BM_LanBrandsPerRow(benchmark::State& state) {
    LanCompany lan;
    perRowRead<BrandRepository>(state, &BrandRepository::productCount);
}
void BM_BareBrandsRead(benchmark::State& state) {
    // Six statements, with the list of brands read in full twice. The `TRIM` conditions drop no
    // product here, since `shapeCatalogue` gives each one a brand.
    measureBareReads(state, {"SELECT * FROM brands ORDER BY name",
                             "SELECT brand AS name, COUNT(*) AS n FROM products "
                             "WHERE brand IS NOT NULL GROUP BY brand",
                             "SELECT name FROM brands",
                             "SELECT COUNT(*) FROM products WHERE brand IS NOT NULL AND "
                             "TRIM(brand) <> ''",
                             "SELECT * FROM brands ORDER BY name",
                             "SELECT brand, COUNT(*) AS n FROM products WHERE brand IS NOT NULL "
                             "AND TRIM(brand) <> '' GROUP BY brand"});
}

void BM_UnitsRead(benchmark::State& state) {
    pageRead(state, &NamedListLoaded<Unit>::read<UnitRepository>);
}
void BM_LanUnitsRead(benchmark::State& state) {
    LanCompany lan;
    pageRead(state, &NamedListLoaded<Unit>::read<UnitRepository>);
}
void BM_UnitsPerRow(benchmark::State& state) {
    // Units are counted by `usageCount`, which fits `perRowRead` because the method is passed in
    // and is called with the row's name, like `productCount`.
    perRowRead<UnitRepository>(state, &UnitRepository::usageCount);
}
void BM_LanUnitsPerRow(benchmark::State& state) {
    LanCompany lan;
    perRowRead<UnitRepository>(state, &UnitRepository::usageCount);
}
void BM_BareUnitsRead(benchmark::State& state) {
    // Unlike the categories and brands there is no `IS NOT NULL`, so products with a null unit
    // would form a group of their own; the shaped catalogue has none.
    measureBareReads(state, {"SELECT * FROM units ORDER BY name",
                             "SELECT unit, COUNT(*) AS n FROM products GROUP BY unit",
                             "SELECT * FROM units ORDER BY name"});
}

// What the variants page reads on each load.
QList<VariantAttribute> variantsRead(AppDb& db) {
    // Wraps the repository in the form `pageRead` takes, and hands it the database given, as the
    // other page reads are handed theirs.
    return VariantCatalogRepository(&db).all();
}

void BM_VariantsRead(benchmark::State& state) {
    pageRead(state, &variantsRead);
}
void BM_LanVariantsRead(benchmark::State& state) {
    LanCompany lan;
    pageRead(state, &variantsRead);
}
void BM_BareVariantsRead(benchmark::State& state) {
    // Neither statement touches the products, so there is no count to group and no per-row
    // benchmark for this page.
    measureBareReads(state, {"SELECT id, name FROM variant_attributes ORDER BY name",
                             "SELECT id, attribute_id, value FROM variant_values "
                             "ORDER BY sort, value"});
}

// Where no iterations are set, the library repeats the pass until the time is steady enough to
// report.
BENCHMARK(BM_CategoriesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanCategoriesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoriesPerRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanCategoriesPerRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCategoriesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrandsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanBrandsRead)->Unit(benchmark::kMillisecond);
// 300 scans of the catalogue each time: a few runs tell enough.
BENCHMARK(BM_BrandsPerRow)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanBrandsPerRow)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBrandsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanUnitsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitsPerRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanUnitsPerRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnitsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariantsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanVariantsRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareVariantsRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform when the `QApplication` is built, so this has to come before it; the
    // benchmarks then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    // Works on whichever company `LocalDb` has open, so it must follow the opening of the
    // 100,000-product one, and come before the benchmarks, which expect its names.
    shapeCatalogue();
    return BenchCompany::run(argc, argv);
}
