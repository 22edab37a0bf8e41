/*
 * Compares a counter that was kept up to date piecemeal with the file it sells from. Each case
 * builds a shop in a new SellingFixture, lets readyToSell() load the catalogue, and then moves
 * stock by a sale or by writes on a second connection. The session's charge() or refresh() has to
 * bring the change in, after which expectAsReadWhole() sets its catalogue beside one read from
 * nothing. The last test also sends the refresh through a RecordingExec, so that a right result
 * reached by reading too much fails as well.
 */
#include "support/on_both_executors.h"
#include "support/recording_exec.h"
#include "support/selling_fixture.h"
#include "support/wait_until.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/recipe_repository.h"
#include "data/settings/pos_settings.h"
#include "db/sqlite_connection.h"
#include "db/sqlite_db.h"
#include "selling/cart.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

// The counter reads again only what a sale moved or what the change log says
// was written elsewhere, and ends up showing what a whole read would show.
// Every case runs on the company's file and as a register over the LAN.

namespace {

// Writes on the company file through a connection of its own, as another
// register or the products page on another PC would.
void writeElsewhere(const SellingFixture& f, const QStringList& statements) {
    // The session does not take part in these writes, so it can learn of them only by reading the
    // file. The connection closes on return, before the counter acts.
    SqliteDb other(f.company().dbPath());
    for (const QString& statement : statements)
        other.execute(statement);
}

// A shop with every kind of line whose sale moves stock its own way.
struct Shop {
    // Later members are built from earlier ones: the combo needs the ids of soda, the box needs
    // water, and the sizes need the shirt's id.
    explicit Shop(SellingFixture& f)
        : soda(f.addProduct(QStringLiteral("SODA"), 20, 50, QStringLiteral("Soda"))),
          chips(f.addProduct(QStringLiteral("CHIPS"), 15, 30, QStringLiteral("Churros"))),
          cheese(f.addProduct(QStringLiteral("QUESO"), 0, 10, QStringLiteral("Queso"))),
          bread(f.addProduct(QStringLiteral("PAN"), 5, 40, QStringLiteral("Pan"))),
          // The chips line has no product id: the sale finds it by code.
          combo(f.addCombo(
              QStringLiteral("COMBO"), 60,
              {{soda.id, soda.code, soda.name, 2}, {std::nullopt, chips.code, chips.name, 1}})),
          sandwich(f.addCombo(QStringLiteral("SANDWICH"), 45,
                              {{cheese.id, cheese.code, cheese.name, 0.25},
                               {bread.id, bread.code, bread.name, 2}})),
          // Not sold: its servings follow the cheese the sandwich uses.
          quesadilla(f.addCombo(QStringLiteral("QUESADILLA"), 40,
                                {{cheese.id, cheese.code, cheese.name, 0.5}})),
          water(f.addProduct(QStringLiteral("AGUA"), 10, 100, QStringLiteral("Agua"))),
          box(f.addUnit(water, QStringLiteral("Caja 12"), QStringLiteral("AGUA-12"), 12, 100)),
          phone(f.serialized(
              f.addProduct(QStringLiteral("CEL"), 3000, 2, QStringLiteral("Celular")))),
          shirt(f.withVariants(
              f.addProduct(QStringLiteral("CAM"), 200, 0, QStringLiteral("Camisa")),
              {variant(QStringLiteral("S"), 200, 3), variant(QStringLiteral("M"), 200, 3)})),
          sizes(ProductRepository().variants(*shirt.id)) {
        // Serials are added in the body because the phone must already be stored. There are two
        // for its stock of 2.
        f.addSerials(phone, {QStringLiteral("IMEI-1"), QStringLiteral("IMEI-2")});
    }

    // Members are initialised in the order declared here, whatever the order of the constructor's
    // list. Moving combo above soda, or sizes above shirt, would read a member not yet built.
    Product soda, chips, cheese, bread, combo, sandwich, quesadilla, water;
    ProductUnit box;
    Product phone, shirt;
    QList<ProductVariant> sizes;
};

// A cart to sell and the label that names it when a check fails. The filler gets the shop by
// reference because products have new ids in each fixture.
struct SoldCart {
    const char* label;
    std::function<void(Cart&, const Shop&)> fill;
};

// Two combos ask for 2 × 2 = 4 sodas and 2 × 1 = 2 chips, one ingredient found by id and the other
// by code.
void comboLine(Cart& cart, const Shop& shop) {
    cart.put(CartLine(shop.combo, std::nullopt, std::nullopt, 2), false);
}
// Three sandwiches take 3 × 0.25 = 0.75 of cheese and 6 of bread, so a fractional stock is covered
// as well.
void recipeLine(Cart& cart, const Shop& shop) {
    cart.put(CartLine(shop.sandwich, std::nullopt, std::nullopt, 3), false);
}
// Both lines draw on the water's one stock: 12 for the box and 1 for the unit, so 100 must end at
// 87.
void presentationLines(Cart& cart, const Shop& shop) {
    cart.put(CartLine(shop.water, std::nullopt, shop.box), false);
    cart.put(CartLine(shop.water), false);
}
// The quantity is 1 because a serial names a single piece. The price has to be passed here to
// reach the serial's argument.
void serialLine(Cart& cart, const Shop& shop) {
    cart.put(CartLine(shop.phone, std::nullopt, std::nullopt, 1, shop.phone.price, false,
                      QStringLiteral("IMEI-1")),
             false);
}
// The variant comes from the list read back from the file, so it carries its stored id, and its
// stock is kept apart from the shirt's own 0.
void variantLine(Cart& cart, const Shop& shop) {
    cart.put(CartLine(shop.shirt, shop.sizes.at(1)), false);
}

// Each kind is sold alone first, so that a failure names the kind, and then all together in one
// sale, where the products to read again come from several sorts of line at once.
const QList<SoldCart> kSoldCarts = {
    {"a combo", comboLine},
    {"a recipe", recipeLine},
    {"a presentation and its base unit", presentationLines},
    {"a serial", serialLine},
    {"a variant", variantLine},
    {"all of them together",
     [](Cart& cart, const Shop& shop) {
         comboLine(cart, shop);
         recipeLine(cart, shop);
         presentationLines(cart, shop);
         serialLine(cart, shop);
         variantLine(cart, shop);
     }},
};

// The catalogue as a whole read shows it, beside the one kept up narrowly.
void expectAsReadWhole(CounterCatalogue& kept, AppExec& exec, const char* label) {
    // The second catalogue starts empty and takes a full read, so it owes nothing to what the
    // session had. Product order counts too: visible() holds positions in products(), and the same
    // products in another order would not match.
    CounterCatalogue whole;
    whole.assign(CounterCatalogue::Contents::read(exec));
    EXPECT_EQ(kept.products(), whole.products()) << label;
    EXPECT_EQ(kept.visible(), whole.visible()) << label;
    EXPECT_EQ(kept.visibleCategories(), whole.visibleCategories()) << label;
    EXPECT_EQ(kept.categoryIcons(), whole.categoryIcons()) << label;
    EXPECT_EQ(kept.idsWithUnits(), whole.idsWithUnits()) << label;
    EXPECT_EQ(kept.idsWithVariants(), whole.idsWithVariants()) << label;
    EXPECT_EQ(kept.servings(), whole.servings()) << label;
    // The id sets only say which products have presentations. This compares the presentations
    // themselves, which are asked for one product at a time through the executor.
    for (const qint64 id : whole.idsWithUnits())
        EXPECT_EQ(kept.unitsOf(id, exec), whole.unitsOf(id, exec)) << label << " #" << id;
}

}  // namespace

ON_BOTH_EXECUTORS(CounterReread);

TEST_P(CounterReread, AfterASaleTheTouchedProductsShowWhatTheFileHolds) {
    // A new company for each cart keeps one sale's stock from leaking into the next.
    for (const SoldCart& sold : kSoldCarts) {
        SellingFixture f;
        const Shop shop(f);
        f.readyToSell();
        sold.fill(f.session().cart(), shop);

        f.session().checkout().charge();

        // Without a saved sale nothing would have moved, and the comparisons below would pass for
        // the wrong reason.
        ASSERT_TRUE(lastSale().id) << sold.label;
        const CounterCatalogue& catalogue = f.session().catalogue();
        // The loop goes over the whole file and not just the lines sold, so ingredients and
        // products the sale must leave alone are checked too.
        for (const Product& stored : ProductRepository().all()) {
            const Product* shown = catalogue.productById(*stored.id);
            ASSERT_TRUE(shown) << sold.label << ": " << stored.code.toStdString();
            EXPECT_DOUBLE_EQ(shown->stock, stored.stock)
                << sold.label << ": " << stored.code.toStdString();
        }
        // Servings are derived from ingredient stock, so selling the sandwich has to change the
        // quesadilla's entry although no quesadilla was sold.
        EXPECT_EQ(catalogue.servings(), RecipeRepository().servingsByProduct()) << sold.label;
        expectAsReadWhole(f.session().catalogue(), f.db(), sold.label);
    }
}

TEST_P(CounterReread, TheCheckBeforeChargingSeesTheLastUnitSoldElsewhere) {
    // The cart asks for the one unit the counter believes is there, and the file says 0 by the
    // time of charging. `mode` decides whether that refuses, asks or passes, `chargeAnyway` is the
    // cashier's answer when asked, and `charged` is whether a sale must come out of it.
    struct Case {
        const char* label;
        StockMode mode;
        bool variantLine;
        bool chargeAnyway;
        bool charged;
    };
    const QList<Case> cases = {
        {"blocked product", StockMode::block, false, false, false},
        {"blocked variant", StockMode::block, true, false, false},
        {"warned and declined", StockMode::warn, false, false, false},
        {"warned variant, declined", StockMode::warn, true, false, false},
        {"warned and charged anyway", StockMode::warn, false, true, true},
        {"allowed", StockMode::allow, true, false, true},
    };
    for (const Case& c : cases) {
        SellingFixture f;
        const Product rice = f.addProduct(QStringLiteral("ARROZ"), 25, 1, QStringLiteral("Arroz"));
        const Product shirt =
            f.withVariants(f.addProduct(QStringLiteral("CAM"), 200, 0, QStringLiteral("Camisa")),
                           {variant(QStringLiteral("S"), 200, 1)});
        // Read back for its stored id, which the cart line needs to point at the variant's own
        // stock.
        const ProductVariant small = ProductRepository().variants(*shirt.id).at(0);
        f.readyToSell();
        PosSettings::stockMode = c.mode;
        f.prompts.chargeAnyway = c.chargeAnyway;
        f.session().cart().put(c.variantLine ? CartLine(shirt, small) : CartLine(rice), false);

        // This has to come after the line is in the cart, when the loaded stock of 1 has already
        // let it in. The variant update needs no condition because the shirt's S is the only
        // variant in the file.
        writeElsewhere(f,
                       {c.variantLine ? QStringLiteral("UPDATE product_variants SET stock = 0")
                                      : QStringLiteral("UPDATE products SET stock = 0 WHERE code = "
                                                       "'ARROZ'")});
        f.session().checkout().charge();

        const QString shortage =
            c.variantLine ? QStringLiteral("•  Camisa · S: querés sacar 1 y no hay ninguno")
                          : QStringLiteral("•  Arroz: querés sacar 1 y no hay ninguno");
        // A sale and an emptied cart go together: a refused or declined charge must leave the line
        // for the cashier to correct.
        EXPECT_EQ(lastSale().id.has_value(), c.charged) << c.label;
        EXPECT_EQ(f.session().cart().isEmpty(), c.charged) << c.label;
        // Blocking tells and does not ask, warning asks and does not tell, and allowing does
        // neither, so each list is also checked for being empty in the other modes.
        const QStringList refused =
            c.mode == StockMode::block
                ? QStringList{QStringLiteral("No se puede cobrar, no hay existencia:\n") + shortage}
                : QStringList{};
        const QStringList asked = c.mode == StockMode::warn
                                      ? QStringList{QStringLiteral("cobrar: ") + shortage}
                                      : QStringList{};
        EXPECT_EQ(f.prompts.toasts, refused) << c.label;
        EXPECT_EQ(f.prompts.asked, asked) << c.label;
        if (!c.variantLine) {
            // The check's reading reaches the grid: declined, it shows 0 and not the stale 1.
            // Charged anyway, the sale takes 1 from 0 and leaves -1, where a counter working from
            // its old figure would show 0.
            EXPECT_DOUBLE_EQ(f.session().catalogue().productById(*rice.id)->stock,
                             c.charged ? -1 : 0)
                << c.label << ": the grid shows the stock read";
        }
        // The mode is a static setting, so it is put back after each case, or the last one would
        // leave allow behind.
        PosSettings::stockMode = StockMode::warn;
    }
}

TEST_P(CounterReread, AChangeMadeElsewhereReachesTheGridReadingOnlyWhatChanged) {
    // Enough rows that reading the whole catalogue cannot be mistaken for reading the one or two
    // that changed.
    constexpr int kCatalogue = 120;
    struct Case {
        const char* label;
        QStringList statements;
        // The product rows the refresh reads: those written that still
        // exist, or (-1) the whole catalogue, read again as a job.
        int productRows;
    };
    // The count is by product and not by write: P011 written twice and P012 once make 2. A
    // presentation, variant or recipe line counts as its owner's row, and a deleted product as 0
    // because nothing is left to read. The older copy empties the change log and restarts its
    // numbering before the price update, so the place the counter had reached no longer means
    // anything and the whole catalogue is needed.
    const QList<Case> cases = {
        {"a price", {"UPDATE products SET price = 99 WHERE code = 'P007'"}, 1},
        {"a stock", {"UPDATE products SET stock = 3 WHERE code = 'P010'"}, 1},
        {"a deleted product", {"DELETE FROM products WHERE code = 'P003'"}, 0},
        {"a new product in a new category",
         {"INSERT INTO products (code, name, category, price, stock) VALUES ('NUEVO', 'Ñame', "
          "'Verduras', 12, 4)"},
         1},
        {"a name that moves it to the front",
         {"UPDATE products SET name = 'Aaa primero' WHERE code = 'P100'"},
         1},
        {"two products, one of them twice",
         {"UPDATE products SET price = 7 WHERE code = 'P011'",
          "UPDATE products SET stock = 8 WHERE code = 'P012'",
          "UPDATE products SET price = 9 WHERE code = 'P011'"},
         2},
        {"a presentation added",
         {"INSERT INTO product_units (product_id, name, code, factor, price) SELECT id, 'Caja', "
          "'P020-6', 6, 50 FROM products WHERE code = 'P020'"},
         1},
        {"a variant added",
         {"INSERT INTO product_variants (product_id, name, price, stock) SELECT id, 'Grande', "
          "30, 2 FROM products WHERE code = 'P021'"},
         1},
        {"an ingredient's stock", {"UPDATE products SET stock = 1 WHERE code = 'HARINA'"}, 1},
        {"a recipe's quantity",
         {"UPDATE combo_items SET qty = 4 WHERE combo_id = (SELECT id FROM products WHERE code = "
          "'TORTA')"},
         1},
        {"an ingredient deleted", {"DELETE FROM products WHERE code = 'HARINA'"}, 0},
        {"the file replaced by an older copy",
         {"DELETE FROM product_changes",
          "DELETE FROM sqlite_sequence WHERE name = 'product_changes'",
          "UPDATE products SET price = 5 WHERE code = 'P001'"},
         -1},
    };
    for (const Case& c : cases) {
        SellingFixture f;
        f.db().transaction([](AppExec& exec) {
            const auto batch = exec.batch();
            for (int i = 0; i < kCatalogue; ++i) {
                Product product;
                // Padded to three digits, so that 7 becomes P007, the form the statements above
                // look for.
                product.code = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
                // Names run against the codes: P000 is \"Producto 120\" and P119 is \"Producto
                // 1\". A list in name order therefore differs from one in code or insertion order,
                // and a row put back in the wrong place shows.
                product.name = QStringLiteral("Producto %1").arg(kCatalogue - i);
                product.category = QStringLiteral("Categoría %1").arg(i % 7);
                product.price = 10 + i;
                product.stock = i;
                batch->insert(QStringLiteral("products"), product.toMap());
            }
            batch->commit(true);
        });
        const Product flour =
            f.addProduct(QStringLiteral("HARINA"), 0, 20, QStringLiteral("Harina"));
        // At 2 of flour each, the 20 in stock are enough for 10 cakes. Dropping the flour to 1, or
        // the recipe going to 4, changes the servings of a product whose own row was not written.
        f.addCombo(QStringLiteral("TORTA"), 35, {{flour.id, flour.code, flour.name, 2}});
        // The counter loads here, before the writes, so that it has an old state to bring up to
        // date.
        f.readyToSell();

        writeElsewhere(f, c.statements);
        // Wraps the fixture's executor and is handed to refresh() alone, so it counts just the
        // rows that this call reads.
        RecordingExec recorder(f.db());
        // Set up before the refresh, so that the signal of a load started by it cannot be missed.
        const QSignalSpy loads(&f.session(), &SellingSession::loaded);
        f.session().refresh(recorder);
        // The whole read goes on as a job after refresh() returns, so its result must be awaited.
        // The narrow cases are compared at once, which also shows that they finish within the
        // call.
        if (c.productRows < 0) {
            ASSERT_TRUE(waitUntil([&] { return loads.count() > 0; })) << c.label;
        }

        // Given the fixture's executor and not the recorder, or its own full read would spoil the
        // count below.
        expectAsReadWhole(f.session().catalogue(), f.db(), c.label);
        // For the whole read, -1 becomes 0: the job does the reading, and none of it may pass
        // through the executor used on the UI thread.
        EXPECT_EQ(recorder.rowsReadFrom(QStringLiteral("FROM products")),
                  std::max(c.productRows, 0))
            << c.label << ": only what changed is read on the UI thread";
    }
}
