/*
 * Runs the steps that dress up a loaded sample (recipes, tables, promotions, repairs and pictures)
 * against a temporary company and reads the results back through the repositories. Most tests
 * build a DemoRubro by hand, store its rows with createAll(), pass the created products to one
 * DemoExtras step and compare what was stored. createAll() comes first because recipes, table
 * orders and pictures work on products that already have ids. Tests near the end repeat the checks
 * with the real samples from DemoRubro. The picture tests also share a process-wide asset root,
 * which their fixture switches and puts back.
 */
#include "data/demo/demo_extras.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/promotion_repository.h"
#include "data/demo/demo_extras_promotions.h"
#include "data/demo/demo_extras_tiles.h"
#include "data/models/dining_table.h"
#include "data/models/held_order.h"
#include "data/people/customer_repository.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/repair_repository.h"
#include "data/sales/table_repository.h"
#include "db/app_exec.h"

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A price left out, or 0, becomes twice the cost, so row("Tortilla", "Insumos", 2) is priced 4.
// The ingredients of these samples therefore have a price.
DemoProduct row(const QString& name, const QString& category, double cost, double price = 0) {
    DemoProduct product;
    product.name = name;
    product.category = category;
    product.cost = cost;
    product.price = price > 0 ? price : cost * 2;
    return product;
}

// A small restaurant: eight ingredients, its four dishes, drinks and a
// dessert; its recipes also name a dish and ingredients it does not sell.
DemoRubro restaurant() {
    // Category sizes matter as well as names: 8 Insumos, 4 Platos, 3 Bebidas and 1 Postres decide
    // which promotions come out of this sample.
    DemoRubro rubro;
    rubro.key = "restaurante";
    rubro.kind = "restaurante";
    for (const auto& [name, cost] : QList<QPair<QString, double>>{{"Carne de res (libra)", 60},
                                                                  {"Arroz (libra)", 12},
                                                                  {"Frijoles (libra)", 18},
                                                                  {"Plátano verde", 4},
                                                                  {"Tortilla", 2},
                                                                  {"Aceite (litro)", 50},
                                                                  {"Pollo (libra)", 40},
                                                                  {"Queso (libra)", 70}})
        rubro.products << row(name, "Insumos", cost);
    // The dishes cost 50 and sell at 150. The cost must differ from what the recipes add up to, or
    // the combo test could not see it being replaced.
    for (const QString& dish :
         QStringList{"Carne asada", "Pollo frito con tajadas", "Baleada especial", "Plato típico"})
        rubro.products << row(dish, "Platos", 50, 150);
    rubro.products << row("Refresco", "Bebidas", 10, 25) << row("Café", "Bebidas", 5, 20)
                   << row("Licuado", "Bebidas", 15, 45) << row("Tres leches", "Postres", 20, 60);
    rubro.recipes = {
        {"Carne asada",
         {{"Carne de res (libra)", 0.5},
          {"Arroz (libra)", 0.25},
          {"Frijoles (libra)", 0.2},
          {"Plátano verde", 1},
          {"Tortilla", 3},
          {"Aceite (litro)", 0.05}}},
        {"Pollo frito con tajadas",
         {{"Pollo (libra)", 0.6}, {"Plátano verde", 2}, {"Aceite (litro)", 0.1}}},
        // Made without butter: the catalogue has none.
        {"Baleada especial",
         {{"Tortilla", 1},
          {"Mantequilla (libra)", 0.05},
          {"Frijoles (libra)", 0.15},
          {"Queso (libra)", 0.1}}},
        {"Plato típico",
         {{"Carne de res (libra)", 0.3},
          {"Arroz (libra)", 0.25},
          {"Frijoles (libra)", 0.2},
          {"Plátano verde", 1},
          {"Queso (libra)", 0.05},
          {"Tortilla", 3}}},
        // No such dish, and a drink none of whose ingredients is sold.
        {"Sopa de caracol", {{"Arroz (libra)", 0.2}}},
        {"Licuado", {{"Mango", 1}}},
    };
    return rubro;
}

// Stores the rows as products and returns them in the same order with their ids, so created.at(i)
// belongs to rubro.products.at(i). The copies are not refreshed: after a DemoExtras step the
// stored product has to be read again.
QList<Product> createAll(AppExec& exec, const DemoRubro& rubro) {
    const ProductRepository products(&exec);
    // Codes of their own per sample, as two loads in a row need.
    const QString prefix = rubro.key.isEmpty() ? QStringLiteral("D") : rubro.key.left(3).toUpper();
    QList<Product> created;
    for (int i = 0; i < rubro.products.size(); ++i) {
        const DemoProduct& source = rubro.products.at(i);
        Product product;
        // Three letters of the key and a number of three digits: the first row of "restaurante"
        // gets RES001, the first row of a sample without a key D001.
        product.code = prefix + QStringLiteral("%1").arg(i + 1, 3, 10, QChar('0'));
        product.name = source.name;
        product.category = source.category;
        product.cost = source.cost;
        product.price = source.price;
        // A starting stock other than 0 shows whether a later step cleared it, as happens to
        // combos.
        product.stock = 10;
        product.id = products.create(product, QStringLiteral("Demo"));
        created << product;
    }
    return created;
}

// The recipe's ingredients the catalogue holds with their quantities, in recipe order.
QStringList foundParts(const DemoRubro& rubro, const DemoRubro::Recipe& recipe) {
    // Ingredients that are not in the catalogue drop out. "Baleada especial" gives Tortilla x1,
    // Frijoles (libra) x0.15 and Queso (libra) x0.1, without the butter. An empty result means the
    // dish must stay an ordinary product.
    QStringList found;
    for (const auto& [ingredient, qty] : recipe)
        for (const DemoProduct& product : rubro.products)
            if (product.name == ingredient)
                found << ingredient + " x" + QString::number(qty);
    return found;
}

// Adds cost times quantity over the ingredients the catalogue holds. For "Carne asada" of the
// small restaurant that is 30 + 3 + 3.6 + 4 + 6 + 2.5 = 49.1; for "Baleada especial" 2 + 2.7 + 7 =
// 11.7, as the missing butter adds nothing.
double costOf(const DemoRubro& rubro, const DemoRubro::Recipe& recipe) {
    double cost = 0;
    for (const auto& [ingredient, qty] : recipe)
        for (const DemoProduct& product : rubro.products)
            if (product.name == ingredient)
                cost += product.cost * qty;
    return cost;
}

// The moment every sample counts back from: a whole second, as stored dates keep.
const QDateTime kMoment(QDate(2026, 12, 19), QTime(10, 0));

// Returns a reference into the list passed in, so the caller must keep that list in a variable. A
// missing name throws, which fails the test.
const HeldOrder& orderNamed(const QList<HeldOrder>& orders, const QString& name) {
    const auto it = std::find_if(orders.cbegin(), orders.cend(),
                                 [&](const HeldOrder& order) { return order.name == name; });
    if (it == orders.cend())
        throw std::runtime_error("no such order");
    return *it;
}

// Gives lines such as "Carne asada x2" in the order's own sequence, so comparisons check names,
// quantities and order together.
QStringList linesOf(const HeldOrder& order) {
    QStringList lines;
    for (const HeldItem& item : order.items)
        lines << item.name + " x" + QString::number(item.qty);
    return lines;
}

}  // namespace

// Supplies the fixture that the TEST_P bodies below are written against, so it has to stand before
// them.
ON_BOTH_EXECUTORS(DemoRestaurant);

// Walks through the created products and works out from the recipe what each should have become. A
// row turns into a combo only if at least one of its ingredients is sold; otherwise type, stock
// and cost must be as they were.
TEST_P(DemoRestaurant, RecipeDishesBecomeCombosAtTheirIngredientsCost) {
    const FixedClock clock(kMoment);
    TempCompany company;
    const DemoRubro rubro = restaurant();
    const QList<Product> created = createAll(company.db(), rubro);
    DemoExtras(company.db(), rubro, clock.now()).applyRecipes(created);

    const ProductRepository products(&company.db());
    QStringList combos;
    for (const Product& made : created) {
        SCOPED_TRACE(made.name.toStdString());
        // Read back from the database, because made still holds the values from before
        // applyRecipes().
        const Product stored = *products.byId(*made.id);
        // value() gives an empty recipe for rows that have none. "Licuado" has one, but its only
        // ingredient is not sold, so it ends in the same branch as a plain drink.
        const DemoRubro::Recipe recipe = rubro.recipes.value(made.name);
        const QStringList expectedParts = foundParts(rubro, recipe);
        if (expectedParts.isEmpty()) {
            EXPECT_EQ(stored.type, Product::kTypeProduct);
            EXPECT_EQ(stored.stock, 10);
            EXPECT_EQ(stored.cost, made.cost);
            EXPECT_TRUE(products.comboItems(*made.id).isEmpty());
            continue;
        }
        combos << made.name;
        EXPECT_EQ(stored.type, Product::kTypeCombo);
        // The stock of 10 set by createAll() must be gone once the row is a combo.
        EXPECT_EQ(stored.stock, 0);
        // Half a cent of tolerance leaves room for a cost rounded to cents.
        EXPECT_NEAR(stored.cost, costOf(rubro, recipe), 0.005);
        QStringList parts;
        for (const ComboComponent& part : products.comboItems(*made.id)) {
            parts << part.name + " x" + QString::number(part.qty);
            // The part carries a name and a product id; both must point to the same product.
            EXPECT_EQ(products.byId(*part.productId)->name, part.name);
        }
        EXPECT_EQ(parts, expectedParts);
    }
    // The dishes were created in another order than the expected list, so the names are sorted
    // first.
    combos.sort();
    EXPECT_EQ(combos, (QStringList{"Baleada especial", "Carne asada", "Plato típico",
                                   "Pollo frito con tajadas"}));
}

// Nine tables are laid out in two zones and two of them get an order: Mesa 4 with its lines
// already sent to the kitchen, Mesa 7 with its lines still to send.
TEST_P(DemoRestaurant, NineTablesWithOneOrderSentAndOneWaiting) {
    const FixedClock clock(kMoment);
    TempCompany company;
    const DemoRubro rubro = restaurant();
    const QList<Product> created = createAll(company.db(), rubro);
    DemoExtras(company.db(), rubro, clock.now()).seedTables(created);

    const QList<DiningTable> tables = TableRepository(&company.db()).all();
    QStringList names;
    for (const DiningTable& table : tables)
        names << table.name + " " + table.zone;
    EXPECT_EQ(names, (QStringList{"Mesa 1 Adentro", "Mesa 2 Adentro", "Mesa 3 Adentro",
                                  "Mesa 4 Adentro", "Mesa 5 Adentro", "Mesa 6 Adentro",
                                  "Mesa 7 Terraza", "Mesa 8 Terraza", "Mesa 9 Terraza"}));

    const QList<HeldOrder> orders = HeldOrderRepository(&company.db()).all();
    // Stops here if the number is wrong, before single orders are looked up.
    ASSERT_EQ(orders.size(), 2);
    const HeldOrder& sent = orderNamed(orders, "Mesa 4");
    EXPECT_EQ(sent.note, "Uno sin cebolla");
    EXPECT_EQ(sent.userName, "Demo");
    EXPECT_TRUE(sent.sentToKitchen());
    EXPECT_EQ(linesOf(sent),
              (QStringList{"Carne asada x2", "Pollo frito con tajadas x1", "Refresco x3"}));
    const HeldOrder& waiting = orderNamed(orders, "Mesa 7");
    EXPECT_EQ(waiting.note, "");
    EXPECT_FALSE(waiting.sentToKitchen());
    EXPECT_EQ(linesOf(waiting), (QStringList{"Baleada especial x1", "Café x1"}));

    const TableRepository floor(&company.db());
    // Positions count from 0, so at(3) is Mesa 4 and at(6) is Mesa 7; the list of names checked
    // above fixes that order.
    EXPECT_EQ(floor.orderOf(*tables.at(3).id), sent.id);
    EXPECT_EQ(floor.orderOf(*tables.at(6).id), waiting.id);
    // Nothing is pending on the order that was sent, while both lines of the other one are.
    EXPECT_EQ(floor.pendingRound(*sent.id).size(), 0);
    EXPECT_EQ(floor.pendingRound(*waiting.id).size(), 2);
    // The price on the order is the dish's sale price from the catalogue, 150, and not its cost.
    EXPECT_EQ(sent.items.first().price, 150);
}

// With a single drink and no dish there is nothing to order, so the nine tables are set up and no
// order is held.
TEST(DemoRestaurantTables, WithoutDishesTheTablesComeAlone) {
    const FixedClock clock(kMoment);
    TempCompany company;
    DemoRubro rubro;
    rubro.products << row("Refresco", "Bebidas", 10);
    const QList<Product> created = createAll(company.db(), rubro);
    DemoExtras(company.db(), rubro, clock.now()).seedTables(created);
    EXPECT_EQ(TableRepository(&company.db()).all().size(), 9);
    EXPECT_EQ(HeldOrderRepository(&company.db()).count(), 0);
}

namespace {

// One kind of business with its rows and the promotions expected from them. Only the categories of
// the rows matter here: how often each occurs and which one appears first.
struct PromotionCase {
    const char* label;
    QString kind;
    QStringList categories;  // one per catalogue row
    QString seasonName;
    QString top;
    QString weekdayName;
    // Day numbers separated by commas, with 1 for Monday and 7 for Sunday: "6,7" goes with "Fin de
    // semana" and "2" with "Martes del adulto mayor".
    QString weekdays;
    double percent;
    QString bottom;  // "" for no 2x1
};

// Builds one row for each category entry. Names are numbered from 0 by the size of the list before
// the row is added, so they differ; the key stays empty.
DemoRubro rubroOf(const PromotionCase& c) {
    DemoRubro rubro;
    rubro.kind = c.kind;
    for (const QString& category : c.categories)
        rubro.products << row("Producto " + QString::number(rubro.products.size()), category, 10);
    return rubro;
}

QStringList repeated(const QString& text, int times) {
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << text;
    return out;
}

}  // namespace

// Needs no database or executor, because the promotions are computed from the rubro and a date
// alone.
class DemoPromotionKinds : public ::testing::TestWithParam<PromotionCase> {};

// The list has a fixed order: the percentage on the largest category, the one by weekday on the
// whole shop, then the 2x1 on the smallest category, if there is one. The checks below read it by
// position.
TEST_P(DemoPromotionKinds, OfferOnTheLargestCategoryOneByWeekdayAndTwoForOneOnTheSmallest) {
    const PromotionCase& c = GetParam();
    const QDate today(2026, 3, 10);
    const QList<Promotion> promotions = DemoExtrasPromotions::of(rubroOf(c), today);
    // Must stop on a wrong size, since at(2) would otherwise run past the end of the list.
    ASSERT_EQ(promotions.size(), c.bottom.isEmpty() ? 2 : 3);

    const Promotion& week = promotions.at(0);
    EXPECT_EQ(week.name(), c.seasonName);
    EXPECT_EQ(week.kind(), Promotion::kPercent);
    EXPECT_EQ(week.value(), 15);
    EXPECT_EQ(week.scope(), Promotion::kScopeCategory);
    EXPECT_EQ(week.target(), c.top);
    // The period is counted from today, 10 March: it opens three days before and closes ten days
    // after, so the offer is already running when the sample is loaded.
    EXPECT_EQ(week.fields().startsOn, "2026-03-07");
    EXPECT_EQ(week.fields().endsOn, "2026-03-20");
    EXPECT_EQ(week.fields().weekdays, "");

    const Promotion& day = promotions.at(1);
    EXPECT_EQ(day.name(), c.weekdayName);
    EXPECT_EQ(day.value(), c.percent);
    EXPECT_EQ(day.scope(), Promotion::kScopeAll);
    EXPECT_EQ(day.fields().weekdays, c.weekdays);
    EXPECT_EQ(day.fields().startsOn, "");
    // Only the restaurant's weekday offer has hours; for the other kinds both times are empty
    // strings.
    const bool evening = c.kind == "restaurante";
    EXPECT_EQ(day.fields().startsAt, evening ? "17:00" : "");
    EXPECT_EQ(day.fields().endsAt, evening ? "19:00" : "");

    if (c.bottom.isEmpty())
        return;
    const Promotion& twoForOne = promotions.at(2);
    EXPECT_EQ(twoForOne.name(), "2x1 en " + c.bottom);
    EXPECT_EQ(twoForOne.kind(), Promotion::kNxM);
    // Take two, pay for one: value() is the number taken and pay() the number charged.
    EXPECT_EQ(twoForOne.value(), 2);
    EXPECT_EQ(twoForOne.pay(), 1);
    EXPECT_EQ(twoForOne.target(), c.bottom);
    // Also running today, but for a shorter time: from one day before to six days after.
    EXPECT_EQ(twoForOne.fields().startsOn, "2026-03-09");
    EXPECT_EQ(twoForOne.fields().endsOn, "2026-03-16");
}

// The rows cover the ties as well. In "celulares" Accesorios and Equipos both have two rows, and
// the first to appear is the top. In "farmacia" Analgésicos and Cuidado both have one, and again
// the first wins. With one category, or with all of them tied, there is no 2x1.
INSTANTIATE_TEST_SUITE_P(
    Samples, DemoPromotionKinds,
    ::testing::Values(
        PromotionCase{"restaurante", "restaurante",
                      repeated("Insumos", 8) + repeated("Platos", 4) + repeated("Bebidas", 3) +
                          QStringList{"Postres"},
                      "Semana del plato fuerte", "Insumos", "Happy hour", "4,5,6", 25, "Postres"},
        PromotionCase{"tienda", "tienda",
                      QStringList{"Granos", "Granos", "Panadería", "Bebidas", "Bebidas", "Granos"},
                      "Oferta de la semana", "Granos", "Fin de semana", "6,7", 10, "Panadería"},
        PromotionCase{
            "farmacia", "farmacia", QStringList{"Analgésicos", "Vitaminas", "Vitaminas", "Cuidado"},
            "Semana de la salud", "Vitaminas", "Martes del adulto mayor", "2", 12, "Analgésicos"},
        PromotionCase{"ropa", "ropa", QStringList{"Camisas", "Pantalones", "Camisas"},
                      "Liquidación de temporada", "Camisas", "Viernes de moda", "5", 20,
                      "Pantalones"},
        PromotionCase{"celulares", "celulares",
                      QStringList{"Accesorios", "Accesorios", "Servicios", "Equipos", "Equipos"},
                      "Promoción de mano de obra", "Accesorios", "Lunes flojo", "1", 10,
                      "Servicios"},
        PromotionCase{"oneCategory", "taller", repeated("Repuestos", 4),
                      "Promoción de mano de obra", "Repuestos", "Lunes flojo", "1", 10, ""},
        PromotionCase{"allTied", "ferreteria", QStringList{"Herramientas", "Pintura"},
                      "Oferta de la semana", "Herramientas", "Lunes flojo", "1", 10, ""}),
    [](const ::testing::TestParamInfo<PromotionCase>& info) {
        // The label becomes part of the test's name, so it may hold only letters and digits and
        // must be unique in this list.
        return std::string(info.param.label);
    });

ON_BOTH_EXECUTORS(DemoPromotionsStored);

// Goes through the database, where the test above only looks at computed values. If one of the
// three were refused on storing, its name would be missing from the list.
TEST_P(DemoPromotionsStored, TheThreePromotionsPassTheirChecksAndAreStored) {
    const FixedClock clock(kMoment);
    TempCompany company;
    const QDateTime moment = clock.now();
    // The temporary rubro lives until the end of this statement, which covers the whole call.
    DemoExtras(company.db(), restaurant(), moment).seedPromotions();
    QStringList names;
    for (const Promotion& promotion : PromotionRepository(&company.db()).all()) {
        names << promotion.name();
        EXPECT_TRUE(promotion.active());
        EXPECT_FALSE(promotion.fields().createdAt.isEmpty());
    }
    // Sorting makes the comparison independent of the order in which the repository returns them.
    names.sort();
    EXPECT_EQ(names, (QStringList{"2x1 en Postres", "Happy hour", "Semana del plato fuerte"}));
}

namespace {

// Creates customers with ids to hang repairs on. Names count from 1 and phones from 0, so "Cliente
// 1" has 99000000; up to ten customers the phone keeps eight digits.
QList<Customer> sampleCustomers(AppExec& exec, int count) {
    const CustomerRepository repository(&exec);
    QList<Customer> customers;
    for (int i = 0; i < count; ++i) {
        Customer customer;
        customer.name = "Cliente " + QString::number(i + 1);
        customer.phone = "9900000" + QString::number(i);
        customer.id = repository.create(customer);
        customers << customer;
    }
    return customers;
}

// Finds a repair by its reported fault, which differs between the four samples. The reference
// leads into the caller's list, and a fault that is not there throws.
const Repair& repairOf(const QList<Repair>& repairs, const QString& fault) {
    const auto it = std::find_if(repairs.cbegin(), repairs.cend(), [&](const Repair& repair) {
        return repair.reportedFault == fault;
    });
    if (it == repairs.cend())
        throw std::runtime_error("no such repair");
    return *it;
}

}  // namespace

ON_BOTH_EXECUTORS(DemoWorkshop);

// Expects one repair in each of four states, taken in on different days, and follows the delivered
// one on to its sale, its warranty and the cash it brought in.
TEST_P(DemoWorkshop, FourVehiclesInFourStatesAndTheDeliveredOneSold) {
    const FixedClock clock(kMoment);
    TempCompany company;
    DemoRubro rubro;
    rubro.kind = "taller";
    const QList<Customer> customers = sampleCustomers(company.db(), 6);
    const QDateTime moment = clock.now();
    DemoExtras(company.db(), rubro, moment).seedRepairs(customers);

    const RepairRepository repository(&company.db());
    const QList<Repair> repairs = repository.all();
    ASSERT_EQ(repairs.size(), 4);
    // Listed from the oldest arrival to the newest. Row i also belongs to customer i, so the order
    // counts here; the last two of the six customers get no repair.
    const struct {
        const char* fault;
        QString status;
        int daysBack;
        double deposit;
        double labor;
        double quoted;
        const char* diagnosis;
    } expected[] = {
        {"No enciende, hace clic", Repair::kReceived, 8, 0, 0, 0, ""},
        {"Bota humo azul", Repair::kReady, 6, 300, 450, 900, "Carburador sucio"},
        {"Se apaga en ralentí", Repair::kRepairing, 4, 300, 1200, 2500,
         "Anillos desgastados, hay que bajar la culata"},
        {"Cambio de aceite y frenos", Repair::kDelivered, 2, 300, 800, 0, "Mantenimiento general"},
    };
    for (int i = 0; i < 4; ++i) {
        // Looked up by fault, so the order in which all() returns the repairs does not matter.
        const Repair& repair = repairOf(repairs, expected[i].fault);
        SCOPED_TRACE(expected[i].fault);
        EXPECT_EQ(repair.status, expected[i].status);
        // Compared for equality, which works because the moment has no fraction of a second to
        // lose in storage.
        EXPECT_EQ(repair.receivedAt, moment.addDays(-expected[i].daysBack));
        EXPECT_EQ(repair.customerId, customers.at(i).id);
        EXPECT_EQ(repair.customerName, customers.at(i).name);
        EXPECT_EQ(repair.unlockCode, "38,332");
        EXPECT_EQ(repair.receivedState, "Rayón en la puerta del copiloto");
        EXPECT_EQ(repair.accessories, "Llanta de repuesto, gato");
        EXPECT_EQ(repair.technicianName, "Demo");
        EXPECT_EQ(repair.deposit, expected[i].deposit);
        EXPECT_EQ(repair.labor, expected[i].labor);
        EXPECT_EQ(repair.quoted, expected[i].quoted);
        EXPECT_EQ(repair.diagnosis, expected[i].diagnosis);
        // Three capital letters, a space and four digits, with nothing before or after: "ABC 1234"
        // would match.
        EXPECT_TRUE(QRegularExpression("^[A-Z]{3} [0-9]{4}$").match(repair.serial).hasMatch());
        EXPECT_FALSE(repair.reference.isEmpty());
    }

    const Repair& delivered = repairOf(repairs, "Cambio de aceite y frenos");
    // The optional is read just below, so the test has to stop if delivering made no sale.
    ASSERT_TRUE(delivered.saleId.has_value());
    const Rows sale =
        company.db().rawQuery("SELECT total, paid FROM sales WHERE id = ?", {*delivered.saleId});
    ASSERT_EQ(sale.size(), 1);
    // No price was quoted for this repair, so the sale comes to its labor of 800. It is fully
    // paid: 300 by deposit and 500 on delivery.
    EXPECT_DOUBLE_EQ(sale.first().toDouble("total"), 800);
    EXPECT_DOUBLE_EQ(sale.first().toDouble("paid"), 800);
    EXPECT_EQ(delivered.warrantyDays, 30);
    // All 30 days are left although the vehicle came in two days earlier, so the warranty is not
    // counted from its arrival.
    EXPECT_EQ(delivered.warrantyDaysLeft(clock.now()), 30);

    QList<double> cash;
    for (const Row& movement :
         company.db().rawQuery("SELECT amount FROM cash_movements WHERE category = ? ORDER BY id",
                               {RepairRepository::kSeries.cashCategory}))
        cash << movement.toDouble("amount");
    // Three deposits of 300, then the remaining 800 - 300 = 500. The repair without a deposit
    // leaves no movement of 0 behind.
    EXPECT_EQ(cash, (QList<double>{300, 300, 300, 500}));
}

// The same step for another kind of business: devices replace vehicles, and the unlock code and
// accessories change with them. The empty customer list shows that repairs are also made without
// customers.
TEST(DemoPhoneShop, DevicesComeInWithTheirPinAndCharger) {
    const FixedClock clock(kMoment);
    TempCompany company;
    DemoRubro rubro;
    rubro.kind = "celulares";
    DemoExtras(company.db(), rubro, clock.now()).seedRepairs({});

    const QList<Repair> repairs = RepairRepository(&company.db()).all();
    ASSERT_EQ(repairs.size(), 4);
    QStringList devices;
    for (const Repair& repair : repairs) {
        devices << repair.device;
        EXPECT_EQ(repair.unlockCode, "5820");
        EXPECT_EQ(repair.accessories, "Cargador");
        EXPECT_FALSE(repair.customerId.has_value());
    }
    devices.sort();
    EXPECT_EQ(devices, (QStringList{"Celular", "Celular", "Celular", "Laptop"}));
    EXPECT_EQ(repairOf(repairs, "Pantalla quebrada").diagnosis, "Pantalla rota");
    EXPECT_EQ(repairOf(repairs, "No da video").diagnosis, "Puerto de carga suelto");
}

namespace {

// Creates the file or replaces its contents; the folder must exist already. ASSERT_TRUE leaves
// only this helper, so a failure is recorded but the calling test goes on.
void touch(const QString& path, const QByteArray& bytes = "x") {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unreadable or missing file gives empty bytes, the same as an empty file, so comparisons
// should expect some content.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists files only, not folders. Sorting goes by character code, which puts capitals before small
// letters, so "Super_x.png" comes ahead of "ferreteria_martillo.png".
QStringList filesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
}

// Makes one row for each tile, which keeps products and tiles the same length. An empty tile still
// gets its row, as needed for a row without a picture.
DemoRubro pictured(const QString& key, const QStringList& tiles) {
    DemoRubro rubro;
    rubro.key = key;
    for (const QString& tile : tiles)
        rubro.products << row("Producto " + tile, "General", 10);
    rubro.tiles = tiles;
    return rubro;
}

}  // namespace

// Tiles of two samples in a folder of the test's, and a pictures folder.
class DemoPictures : public OnBothExecutors {
protected:
    DemoPictures() {
        for (const char* tile : {"pulperia/arroz", "pulperia/frijol", "ferreteria/martillo"}) {
            const QString path = assets_.filePath(QString(tile) + ".png");
            // Opening a file for writing does not create its folder, so the sample's folder is
            // made first.
            QDir().mkpath(QFileInfo(path).path());
            // Each tile holds its own key as text, so a test can tell from the bytes which one was
            // copied. These are not real images.
            touch(path, QByteArray("tile ") + tile);
        }
        // The root applies to the whole process and not only to this object, so it has to be set
        // back at the end.
        DemoExtrasTiles::useAssetRoot(assets_.path());
    }
    // Without this, later tests would look for tiles in a temporary folder that is deleted along
    // with the fixture.
    ~DemoPictures() override { DemoExtrasTiles::useAssetRoot(DemoExtrasTiles::defaultAssetRoot()); }

    // Stores the rows and then gives them their pictures. It can run twice in one company if the
    // first three letters of the keys differ, because the product codes start with them: PUL and
    // FER.
    QList<Product> load(const DemoRubro& rubro) {
        const QList<Product> created = createAll(company_.db(), rubro);
        DemoExtras(company_.db(), rubro, kMoment).applyTiles(created, folder_.path());
        return created;
    }
    // Reads the stored column by product code, since the product passed in dates from before the
    // pictures were applied.
    QString imageOf(const Product& product) {
        return company_.productValue(product.code, "image_path").toString();
    }

    QTemporaryDir assets_;
    QTemporaryDir folder_;
    TempCompany company_;
};
INSTANTIATE_ON_BOTH_EXECUTORS(DemoPictures);

// Covers four cases in one load: a tile with an older copy in the folder, an empty key, a normal
// tile, and the key "cafe", for which the fixture made no file. The old copy must be overwritten,
// and the second and fourth rows keep an empty path.
TEST_P(DemoPictures, EachRowGetsItsTileAndAMissingTileLeavesTheRowBare) {
    touch(folder_.filePath("pulperia_arroz.png"), "an older copy");
    const QList<Product> created = load(pictured("pulperia", {"arroz", "", "frijol", "cafe"}));

    EXPECT_EQ(filesIn(folder_.path()), (QStringList{"pulperia_arroz.png", "pulperia_frijol.png"}));
    EXPECT_EQ(bytesOf(folder_.filePath("pulperia_arroz.png")), "tile pulperia/arroz");
    EXPECT_EQ(imageOf(created.at(0)), "pulperia_arroz.png");
    EXPECT_EQ(imageOf(created.at(1)), "");
    EXPECT_EQ(imageOf(created.at(2)), "pulperia_frijol.png");
    EXPECT_EQ(imageOf(created.at(3)), "");
}

// Loading a sample clears out files whose name starts with a sample's key and an underscore,
// whichever sample it is and whatever the extension. The user's other files in the folder have to
// stay.
TEST_P(DemoPictures, ASecondSampleRemovesOnlyTheSamplesPictures) {
    load(pictured("pulperia", {"arroz", "frijol"}));
    // The first two names must go. The others are near misses that must stay: no sample key, no
    // underscore after the key, a capital letter, or the key not at the start.
    for (const char* name :
         {"super_7401234567895.png", "taller_llanta.jpg", "mi_foto.png", "pulperia.png",
          "pulperiaarroz.png", "Super_x.png", "otro_super_x.png"})
        touch(folder_.filePath(name));
    // A folder is left alone even though its name fits the pattern.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("super_carpeta"));

    const QList<Product> created = load(pictured("ferreteria", {"martillo", "clavos"}));

    EXPECT_EQ(filesIn(folder_.path()),
              (QStringList{"Super_x.png", "ferreteria_martillo.png", "mi_foto.png",
                           "otro_super_x.png", "pulperia.png", "pulperiaarroz.png"}));
    EXPECT_TRUE(QDir(folder_.filePath("super_carpeta")).exists());
    EXPECT_EQ(imageOf(created.at(0)), "ferreteria_martillo.png");
    EXPECT_EQ(imageOf(created.at(1)), "");
}

// Two cases in which applyTiles() must do nothing at all: a tile list shorter than the rows, and
// an empty folder name. The file already there would be lost if the clearing out ran before these
// checks.
TEST_P(DemoPictures, NothingIsTouchedWithoutAFolderOrWithTilesThatDoNotMatchTheRows) {
    const FixedClock clock(kMoment);
    touch(folder_.filePath("pulperia_arroz.png"), "kept");
    DemoRubro mismatched = pictured("pulperia", {"frijol", "arroz"});
    // Leaves two rows but one tile, so rows and tiles can no longer be paired by position.
    mismatched.tiles.removeLast();
    const QList<Product> created = load(mismatched);
    DemoExtras(company_.db(), pictured("pulperia", {"frijol"}), clock.now())
        .applyTiles(created, "");

    EXPECT_EQ(filesIn(folder_.path()), QStringList{"pulperia_arroz.png"});
    // The name alone would not show an overwrite, so the bytes are compared too.
    EXPECT_EQ(bytesOf(folder_.filePath("pulperia_arroz.png")), "kept");
    EXPECT_EQ(imageOf(created.at(0)), "");
}

TEST(DemoPictureCopy, AFolderThatCannotBeWrittenGivesNoName) {
    QTemporaryDir folder;
    touch(folder.filePath("a_file"));
    // The target lies below a regular file, so the folder cannot be created whatever rights the
    // user has. The failure comes back as an empty name and not as an exception.
    EXPECT_EQ(DemoExtrasTiles::copy("pulperia", "arroz", folder.filePath("a_file/below")), "");
}

namespace {

const DemoRubro& sample(const char* key) {
    const DemoRubro* rubro = DemoRubro::byKey(key);
    if (!rubro)
        throw std::runtime_error("no such sample");
    return *rubro;
}

}  // namespace

ON_BOTH_EXECUTORS(DemoShippedRestaurant);

// Repeats the recipe and table checks with the real restaurant. Both steps run on one company, so
// the orders are taken when the dishes are already combos. The drinks ordered follow the
// catalogue: "Refresco natural" here, "Refresco" in the small one.
TEST_P(DemoShippedRestaurant, FourCombosAndTwoTableOrdersFromItsCatalogue) {
    const FixedClock clock(kMoment);
    TempCompany company;
    const DemoRubro& rubro = sample("restaurante");
    const QList<Product> created = createAll(company.db(), rubro);
    DemoExtras extras(company.db(), rubro, clock.now());
    extras.applyRecipes(created);
    extras.seedTables(created);

    QStringList combos;
    const ProductRepository products(&company.db());
    for (const Product& made : created) {
        const Product stored = *products.byId(*made.id);
        // Picks the combos by what was stored, so a row turned into one by mistake would show up
        // in the list below.
        if (!stored.isCombo())
            continue;
        combos << stored.name;
        EXPECT_EQ(stored.stock, 0) << made.name.toStdString();
        EXPECT_NEAR(stored.cost, costOf(rubro, rubro.recipes.value(stored.name)), 0.005)
            << made.name.toStdString();
    }
    combos.sort();
    EXPECT_EQ(combos, (QStringList{"Baleada especial", "Carne asada", "Plato típico",
                                   "Pollo frito con tajadas"}));

    const QList<HeldOrder> orders = HeldOrderRepository(&company.db()).all();
    ASSERT_EQ(orders.size(), 2);
    const HeldOrder& sent = orderNamed(orders, "Mesa 4");
    EXPECT_TRUE(sent.sentToKitchen());
    EXPECT_EQ(sent.note, "Uno sin cebolla");
    EXPECT_EQ(linesOf(sent),
              (QStringList{"Carne asada x2", "Pollo frito con tajadas x1", "Refresco natural x3"}));
    const HeldOrder& waiting = orderNamed(orders, "Mesa 7");
    EXPECT_FALSE(waiting.sentToKitchen());
    EXPECT_EQ(linesOf(waiting), (QStringList{"Plato típico x1", "Café negro x1"}));
    EXPECT_EQ(TableRepository(&company.db()).all().size(), 9);
}

// Holds the rule for picking categories against the real rows, ties included. Nine categories of
// "super" have 20 rows and Bebidas comes first, while Enlatados has 19. In "pulperia" Panadería
// and Golosinas have one row each, and the first of them gets the 2x1.
TEST(DemoShippedPromotions, EachSampleOffersOnItsLargestAndSmallestCategories) {
    const struct {
        const char* key;
        const char* top;
        const char* twoForOne;
    } cases[] = {{"restaurante", "Insumos", "2x1 en Postres"},
                 {"pulperia", "Granos", "2x1 en Panadería"},
                 {"super", "Bebidas", "2x1 en Enlatados"},
                 {"celulares", "Accesorios", "2x1 en Servicios"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QList<Promotion> promotions =
            DemoExtrasPromotions::of(sample(c.key), QDate(2026, 3, 10));
        // Guards the at(2) below.
        ASSERT_EQ(promotions.size(), 3);
        EXPECT_EQ(promotions.at(0).target(), c.top);
        EXPECT_EQ(promotions.at(2).name(), c.twoForOne);
    }
}

// The samples share one company, so promotions pile up from one to the next. Each round therefore
// compares the growth in the stored number with the number computed for that sample; a refused
// promotion would make it too small.
TEST(DemoShippedPromotions, EverySamplesPromotionsAreStored) {
    const FixedClock clock(kMoment);
    TempCompany company;
    for (const DemoRubro& rubro : DemoRubro::all()) {
        SCOPED_TRACE(rubro.key.toStdString());
        const qsizetype before = PromotionRepository(&company.db()).all().size();
        DemoExtras(company.db(), rubro, clock.now()).seedPromotions();
        EXPECT_EQ(PromotionRepository(&company.db()).all().size() - before,
                  DemoExtrasPromotions::of(rubro, clock.now().date()).size());
    }
}

// Loads the real samples one after another into the same folder with the real tiles. After each
// load the folder must hold that sample's pictures and the user's own file, and nothing from the
// sample before.
TEST(DemoShippedPictures, EachSampleLeavesOnlyItsOwnPicturesBehind) {
    const FixedClock clock(kMoment);
    TempCompany company;
    QTemporaryDir folder;
    touch(folder.filePath("mi_logo.png"));
    for (const DemoRubro& rubro : DemoRubro::all()) {
        SCOPED_TRACE(rubro.key.toStdString());
        const QList<Product> created = createAll(company.db(), rubro);
        DemoExtras(company.db(), rubro, clock.now()).applyTiles(created, folder.path());

        QStringList expected{"mi_logo.png"};
        QString picture;
        for (int i = 0; i < created.size(); ++i) {
            // Relies on created, the rows and the tiles being in the same order.
            const QString tile = rubro.tiles.at(i);
            const QString name = tile.isEmpty() ? QString() : rubro.key + "_" + tile + ".png";
            EXPECT_EQ(company.productValue(created.at(i).code, "image_path").toString(), name);
            // Keeps the last picture name of the sample for the decoding check at the end of the
            // round.
            if (!name.isEmpty())
                expected << (picture = name);
        }
        // filesIn() returns sorted names, so the expected list is sorted to match.
        expected.sort();
        expected.removeDuplicates();
        EXPECT_EQ(filesIn(folder.path()), expected);
        // A width above 0 means that the copied file decodes as an image, which its name alone
        // does not show.
        EXPECT_GT(QImage(folder.filePath(picture)).width(), 0);
    }
}
