/*
 * Checks the sample catalogues returned by DemoRubro::all() against totals and example rows
 * written out by hand, reading the application's resources but no database. The table in shapes()
 * drives the first two tests: its order is compared with the order of the samples, then its totals
 * with totals counted afresh from the rows. Later tests look at single rows, barcodes, recipes and
 * pictures. Products and tiles are parallel lists, so index i means the same row in both; one test
 * compares their lengths and the picture test relies on it.
 */
#include "data/demo/demo_rubro.h"

#include <QFile>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Counts = QList<QPair<QString, int>>;

// Expected totals of one sample. Both count lists have to add up to rows, since a product has one
// category and one unit: for "pulperia" 4+3+3+3+1+1+3 = 18 and 5+13 = 18.
struct Shape {
    const char* key;
    int rows;
    Counts categories;  // in order of first appearance
    Counts units;       // the same
    // These three are numbers of rows: flagged exempt, flagged fraction, and with a brand that is
    // not empty. One row may count in several of them.
    int exempt;
    int fraction;
    int branded;
};

// The order of the entries matters, because it is compared with that of DemoRubro::all(). A sample
// that is added, moved or given another row needs the same change here.
const QList<Shape>& shapes() {
    static const QList<Shape> all = {
        {"pulperia",
         18,
         {{"Granos", 4},
          {"Despensa", 3},
          {"Lácteos", 3},
          {"Bebidas", 3},
          {"Panadería", 1},
          {"Golosinas", 1},
          {"Limpieza", 3}},
         {{"Libra", 5}, {"Unidad", 13}},
         5,
         5,
         9},
        {"super",
         199,
         {{"Bebidas", 20},
          {"Galletas y snacks", 20},
          {"Lácteos", 20},
          {"Abarrotes", 20},
          {"Café y té", 20},
          {"Enlatados", 19},
          {"Dulces y chocolates", 20},
          {"Cereales", 20},
          {"Cuidado personal", 20},
          {"Limpieza del hogar", 20}},
         {{"Unidad", 199}},
         0,
         0,
         0},
        {"ferreteria",
         18,
         {{"Herramienta", 5},
          {"Materiales", 4},
          {"Plomería", 3},
          {"Eléctrico", 3},
          {"Pintura", 2},
          {"Tornillería", 1}},
         {{"Unidad", 14}, {"Saco", 1}, {"Metro", 2}, {"Galón", 1}},
         0,
         1,
         9},
        {"farmacia",
         18,
         {{"Analgésicos", 2},
          {"Antibióticos", 2},
          {"Antialérgicos", 1},
          {"Digestivo", 2},
          {"Respiratorio", 1},
          {"Primeros auxilios", 3},
          {"Equipo", 2},
          {"Bebé", 2},
          {"Cuidado personal", 2},
          {"Vitaminas", 1}},
         {{"Caja", 7}, {"Unidad", 9}, {"Paquete", 1}, {"Frasco", 1}},
         7,
         0,
         4},
        {"carniceria",
         16,
         {{"Res", 4},
          {"Cerdo", 3},
          {"Pollo", 3},
          {"Embutidos", 3},
          {"Lácteos", 2},
          {"Complementos", 1}},
         {{"Libra", 15}, {"Unidad", 1}},
         0,
         15,
         3},
        {"restaurante",
         24,
         {{"Platos", 5}, {"Antojitos", 4}, {"Bebidas", 5}, {"Postres", 2}, {"Insumos", 8}},
         {{"Unidad", 18}, {"Libra", 5}, {"Litro", 1}},
         0,
         6,
         0},
        {"ropa",
         17,
         {{"Caballero", 4}, {"Dama", 4}, {"Niños", 3}, {"Calzado", 3}, {"Accesorios", 3}},
         {{"Unidad", 13}, {"Par", 3}, {"Paquete", 1}},
         0,
         0,
         0},
        {"celulares",
         14,
         {{"Repuestos", 5}, {"Accesorios", 8}, {"Servicios", 1}},
         {{"Unidad", 14}},
         1,
         0,
         0},
        {"taller",
         15,
         {{"Lubricantes", 2},
          {"Filtros", 3},
          {"Frenos", 3},
          {"Eléctrico", 3},
          {"Motor", 2},
          {"Suspensión", 1},
          {"Llantas", 1}},
         {{"Galón", 2}, {"Unidad", 12}, {"Juego", 1}},
         0,
         0,
         0},
    };
    return all;
}

// The member pointer lets one function count by category or by unit. A list is used instead of a
// map to keep the order of first appearance: rows with Libra, Unidad, Libra give Libra 2, Unidad
// 1.
Counts countsInOrder(const QList<DemoProduct>& rows, QString DemoProduct::*field) {
    Counts counts;
    for (const DemoProduct& row : rows) {
        const QString& value = row.*field;
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const QPair<QString, int>& c) { return c.first == value; });
        if (it == counts.end())
            counts.append({value, 1});
        else
            ++it->second;
    }
    return counts;
}

// Gives one line such as "Libra 5, Unidad 13", so a failed comparison shows both sides as readable
// text.
std::string text(const Counts& counts) {
    QStringList parts;
    for (const auto& [name, count] : counts)
        parts << QStringLiteral("%1 %2").arg(name).arg(count);
    return parts.join(", ").toStdString();
}

// Throws on an unknown key, so callers can use the reference without a null check; GoogleTest
// reports the exception as a failure of the running test.
const DemoRubro& rubro(const char* key) {
    const DemoRubro* found = DemoRubro::byKey(QString::fromLatin1(key));
    if (!found)
        throw std::runtime_error(std::string("no sample ") + key);
    return *found;
}

// Returns the first row whose name matches exactly, accents included, or nullptr. The pointer
// leads into sample.products and is good only as long as that list is alive and unchanged.
const DemoProduct* findRow(const DemoRubro& sample, const QString& name) {
    for (const DemoProduct& row : sample.products)
        if (row.name == name)
            return &row;
    return nullptr;
}

// Compares the last digit with the check digit computed from the others. The code must not be
// empty and must hold digits only. For 12345670 the weighted sum is 21+6+15+4+9+2+3 = 60, which
// gives check digit 0.
bool validEan(const QString& code) {
    int sum = 0;
    // Counting from the right gives the digit next to the check digit weight 3 at either length, 8
    // or 13; 4 - weight then switches between 3 and 1.
    for (int i = code.size() - 2, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += code.at(i).digitValue() * weight;
    // The outer remainder is for sums that end in 0, where 10 - 0 would give 10 instead of the
    // digit 0.
    return code.at(code.size() - 1).digitValue() == (10 - sum % 10) % 10;
}

}  // namespace

// Comparing whole lists catches a missing, extra or misplaced sample at once.
TEST(DemoCatalogues, NineSamplesInTheOrderOfTheirCards) {
    QStringList keys;
    for (const DemoRubro& sample : DemoRubro::all())
        keys << sample.key;
    QStringList expected;
    for (const Shape& shape : shapes())
        expected << QString::fromLatin1(shape.key);
    EXPECT_EQ(keys, expected);
}

TEST(DemoCatalogues, EverySampleHasTheRowsItsCardPromises) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.key);
        const DemoRubro& sample = rubro(shape.key);
        // A wrong row count ends the whole test here, so the samples after this one are not looked
        // at in that run.
        ASSERT_EQ(sample.products.size(), shape.rows);
        EXPECT_EQ(text(countsInOrder(sample.products, &DemoProduct::category)),
                  text(shape.categories));
        EXPECT_EQ(text(countsInOrder(sample.products, &DemoProduct::unit)), text(shape.units));
        int exempt = 0, fraction = 0, branded = 0;
        for (const DemoProduct& row : sample.products) {
            // Each flag adds 1 when true and 0 when false, which turns the sums into row counts.
            exempt += row.exempt;
            fraction += row.fraction;
            branded += !row.brand.isEmpty();
        }
        EXPECT_EQ(exempt, shape.exempt);
        EXPECT_EQ(fraction, shape.fraction);
        EXPECT_EQ(branded, shape.branded);

        EXPECT_FALSE(sample.businessName.isEmpty());
        EXPECT_EQ(sample.suppliers.size(), 3);
        // A set drops repeats, so a size of 3 means the three supplier names differ.
        EXPECT_EQ(QSet<QString>(sample.suppliers.begin(), sample.suppliers.end()).size(), 3);
        EXPECT_EQ(sample.tiles.size(), sample.products.size());
    }
}

// Leaves out "super", whose rows carry barcodes. In the other samples the code must be empty and
// the name must be unique, which also makes a lookup by name in them unambiguous.
TEST(DemoCatalogues, SmallSamplesNameEveryRowOnceAndLeaveItsCodeToTheLoad) {
    for (const DemoRubro& sample : DemoRubro::all()) {
        if (sample.key == QStringLiteral("super"))
            continue;
        SCOPED_TRACE(sample.key.toStdString());
        QSet<QString> names;
        for (const DemoProduct& row : sample.products) {
            EXPECT_TRUE(row.code.isEmpty()) << row.name.toStdString();
            EXPECT_GT(row.cost, 0) << row.name.toStdString();
            EXPECT_FALSE(names.contains(row.name)) << row.name.toStdString();
            names.insert(row.name);
        }
    }
}

// Spot checks of full rows, to catch values that are swapped or mistyped while the totals still
// agree. The names hold accented letters, so they are decoded as UTF-8 before the search.
TEST(DemoCatalogues, ExampleRowsStandAsGiven) {
    struct Example {
        const char* key;
        const char* name;
        const char* category;
        const char* unit;
        double cost;
        double price;
        bool exempt;
        bool fraction;
    };
    const QList<Example> examples = {
        {"pulperia", "Arroz (libra)", "Granos", "Libra", 12, 18, true, true},
        {"pulperia", "Huevos (cartón 30)", "Lácteos", "Unidad", 110, 150, false, false},
        {"ferreteria", "Arena (m³)", "Materiales", "Metro", 480, 650, false, false},
        {"ferreteria", "Cable THHN #12 (metro)", "Eléctrico", "Metro", 13, 22, false, true},
        {"farmacia", "Acetaminofén 500mg x10", "Analgésicos", "Caja", 14, 25, true, false},
        {"farmacia", "Tensiómetro", "Equipo", "Unidad", 680, 1050, false, false},
        {"carniceria", "Carne molida (libra)", "Res", "Libra", 48, 72, false, true},
        {"carniceria", "Carbón (bolsa)", "Complementos", "Unidad", 45, 75, false, false},
        {"restaurante", "Plato típico", "Platos", "Unidad", 48, 110, false, false},
        {"restaurante", "Tortilla", "Insumos", "Unidad", 2, 0, false, false},
        {"ropa", "Camisa manga corta", "Caballero", "Unidad", 180, 320, false, false},
        {"ropa", "Zapato deportivo", "Calzado", "Par", 520, 890, false, false},
        {"celulares", "Batería universal", "Repuestos", "Unidad", 180, 380, false, false},
        {"celulares", "Recarga de saldo L 100", "Servicios", "Unidad", 95, 100, true, false},
        {"taller", "Filtro de aceite", "Filtros", "Unidad", 95, 210, false, false},
        {"taller", "Pastillas de freno", "Frenos", "Juego", 480, 890, false, false},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.name);
        const DemoProduct* row = findRow(rubro(example.key), QString::fromUtf8(example.name));
        // Has to stop the test, because the lines below read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->category, QString::fromUtf8(example.category));
        EXPECT_EQ(row->unit, QString::fromUtf8(example.unit));
        EXPECT_DOUBLE_EQ(row->cost, example.cost);
        EXPECT_DOUBLE_EQ(row->price, example.price);
        EXPECT_EQ(row->exempt, example.exempt);
        EXPECT_EQ(row->fraction, example.fraction);
        EXPECT_TRUE(row->brand.isEmpty());
    }
}

TEST(DemoCatalogues, SupermarketSellsEachRowUnderABarcodeOfItsOwn) {
    const DemoRubro& sample = rubro("super");
    QSet<QString> codes, names;
    int ean13 = 0, ean8 = 0;
    for (const DemoProduct& row : sample.products) {
        SCOPED_TRACE(row.name.toStdString());
        const QString& code = row.code;
        // Ends the test on another length before validEan() runs, which would index out of range
        // on an empty code.
        ASSERT_TRUE(code.size() == 13 || code.size() == 8) << code.toStdString();
        EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }));
        EXPECT_TRUE(validEan(code)) << code.toStdString();
        // EAN numbering keeps the leading 2 for codes a shop gives out itself, such as those for
        // weighed goods.
        EXPECT_FALSE(code.startsWith(u'2')) << code.toStdString();
        EXPECT_FALSE(codes.contains(code)) << code.toStdString();
        codes.insert(code);
        (code.size() == 13 ? ean13 : ean8)++;

        EXPECT_EQ(row.price, std::round(row.price));
        EXPECT_GE(row.price, 12);
        EXPECT_LE(row.price, 176);
        // The cost is 72 % of the price, to the cent: a price of 12 gives 12 * 72 = 864, so 8.64.
        EXPECT_DOUBLE_EQ(row.cost, std::round(row.price * 72) / 100);
        names.insert(row.name);
    }
    EXPECT_EQ(ean13, 190);
    EXPECT_EQ(ean8, 9);
    // Exactly one name is used twice: 199 rows give 198 names. In this sample the code identifies
    // a row, the name does not.
    EXPECT_EQ(names.size(), sample.products.size() - 1);
    QStringList barcodes;
    for (const DemoProduct& row : sample.products)
        barcodes << row.code;
    // The tile key of each row here is its barcode, in row order.
    EXPECT_EQ(sample.tiles, barcodes);
}

// Checks the link between recipes and rows both ways: what a recipe uses must be an "Insumos" row,
// and each such row must be used by some recipe. The dishes themselves must lie outside that
// category.
TEST(DemoCatalogues, RestaurantRecipesUseItsOwnDishesAndIngredients) {
    const DemoRubro& sample = rubro("restaurante");
    // The expected names are in alphabetical order, as keys() is expected to give them, not in
    // catalogue order.
    EXPECT_EQ(sample.recipes.keys(), (QStringList{"Baleada especial", "Carne asada", "Plato típico",
                                                  "Pollo frito con tajadas"}));
    QSet<QString> ingredients;
    for (auto it = sample.recipes.cbegin(); it != sample.recipes.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const DemoProduct* dish = findRow(sample, it.key());
        ASSERT_NE(dish, nullptr);
        EXPECT_NE(dish->category, QStringLiteral("Insumos"));
        for (const auto& [name, quantity] : it.value()) {
            const DemoProduct* ingredient = findRow(sample, name);
            ASSERT_NE(ingredient, nullptr) << name.toStdString();
            EXPECT_EQ(ingredient->category, QStringLiteral("Insumos"));
            EXPECT_GT(quantity, 0);
            ingredients.insert(name);
        }
    }
    for (const DemoProduct& row : sample.products) {
        if (row.category == QStringLiteral("Insumos")) {
            // Ingredients carry price 0, unlike the dishes made from them.
            EXPECT_EQ(row.price, 0) << row.name.toStdString();
            EXPECT_TRUE(ingredients.contains(row.name)) << row.name.toStdString();
        }
    }
    EXPECT_EQ(ingredients.size(), 8);
    for (const DemoRubro& other : DemoRubro::all()) {
        if (other.key != sample.key) {
            EXPECT_TRUE(other.recipes.isEmpty()) << other.key.toStdString();
        }
    }
}

TEST(DemoCatalogues, EveryPictureKeyHasItsTileInTheResources) {
    for (const DemoRubro& sample : DemoRubro::all()) {
        SCOPED_TRACE(sample.key.toStdString());
        QSet<QString> seen;
        for (int i = 0; i < sample.tiles.size(); ++i) {
            const QString& tile = sample.tiles.at(i);
            const bool ingredient = sample.products.at(i).category == QStringLiteral("Insumos");
            // The tile is empty exactly when the row is an ingredient; a dish without a picture
            // fails, and so does an ingredient with one.
            EXPECT_EQ(tile.isEmpty(), ingredient) << sample.products.at(i).name.toStdString();
            if (tile.isEmpty())
                continue;
            // Resource paths are case-sensitive, so keys are held to lower case. Barcodes pass
            // unchanged, having no letters.
            EXPECT_EQ(tile, tile.toLower());
            EXPECT_FALSE(seen.contains(tile)) << tile.toStdString();
            seen.insert(tile);
            // Passing both values in one arg() call fills them in a single pass, so a percent sign
            // in the key could not be taken for a placeholder.
            const QString path = QStringLiteral(":/demo_tiles/%1/%2.png").arg(sample.key, tile);
            ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
            // A file can exist and still not decode; isNull() catches that.
            EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        }
    }
}
