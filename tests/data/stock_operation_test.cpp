/*
 * Runs stock changes against a catalogue database and checks the product stock, batches and
 * stock_moves rows they leave behind. Tests build products through CatalogueFixture, make the
 * change inside a transaction, mostly through apply, then read the result back with stockOf,
 * batchesOf and movesOf. Quantities are signed: a sale is passed as a negative number and a void
 * as a positive one. Each test starts from a fresh fixture, which keeps movement counts and
 * balances independent.
 */
#include "catalogue_fixture.h"

#include "data/settings/business_kind.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"

#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

// Runs the stock change inside its own transaction, as a sale would.
void apply(AppDb& db, const QString& code, const QString& kind, double qty,
           const StockDeltaOptions& options = {}) {
    // applyStockDelta works on the AppExec that transaction hands out, so it shares the caller's
    // commit or rollback. V-1 and Ana are fixed here, which is why tests look for them in the
    // movement.
    db.transaction([&](AppExec& exec) {
        applyStockDelta(exec, code, kind, QStringLiteral("V-1"), QStringLiteral("Ana"), qty,
                        options);
    });
}

Rows movesOf(AppDb& db, const QString& code) {
    return db.rawQuery(QStringLiteral("SELECT * FROM stock_moves WHERE code = ? ORDER BY id"),
                       {code});
}

}  // namespace

// One sale by presentation: qty is the signed number of presentations, factor the units in one,
// expectedChange the signed change in base units.
struct FactorCase {
    double qty;
    double factor;
    double expectedChange;
};

class StockFactor : public ::testing::TestWithParam<FactorCase> {};

ON_BOTH_EXECUTORS(StockOperationTest);

TEST_P(StockFactor, PresentationsMoveQtyTimesFactor) {
    const FactorCase c = GetParam();
    CatalogueFixture f;
    f.addProduct("CAJA", 100);
    StockDeltaOptions options;
    options.unitFactor = c.factor;
    apply(f.db(), "CAJA", "sale", c.qty, options);
    EXPECT_DOUBLE_EQ(f.stockOf("CAJA"), 100 + c.expectedChange);
    const Rows moves = movesOf(f.db(), "CAJA");
    ASSERT_EQ(moves.size(), 1);
    EXPECT_DOUBLE_EQ(moves[0].toDouble("qty"), c.expectedChange);
    EXPECT_DOUBLE_EQ(moves[0].toDouble("balance"), 100 + c.expectedChange);
}

// A factor of 0 or below counts as 1, so -2 with factor 0 or -3 still moves -2, not 0 or +6.
// Fractions are valid: -1 at 0.5 takes half a unit.
INSTANTIATE_TEST_SUITE_P(Factors, StockFactor,
                         ::testing::Values(FactorCase{-2, 12, -24}, FactorCase{-2, 0, -2},
                                           FactorCase{-2, -3, -2}, FactorCase{3, 1, 3},
                                           FactorCase{-1, 0.5, -0.5}));

TEST_P(StockOperationTest, MovementRecordsTheBalancePriceCostAndUser) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("A", 10, Product::kTypeProduct, 25, 7);
    // A price in the options replaces the product's 25 for this movement, while the cost still
    // comes from the product. Balance is the stock after the change: 10 - 3 = 7, then 7 + 3 = 10
    // for the void.
    StockDeltaOptions withPrice;
    withPrice.price = 22.5;
    withPrice.note = "nota";
    apply(f.db(), "A", "sale", -3, withPrice);
    apply(f.db(), "A", "void", 3);
    const Rows moves = movesOf(f.db(), "A");
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].toInt("product_id"), id);
    EXPECT_EQ(moves[0].toText("kind"), "sale");
    EXPECT_EQ(moves[0].toText("reference"), "V-1");
    EXPECT_EQ(moves[0].toText("user_name"), "Ana");
    EXPECT_EQ(moves[0].toText("note"), "nota");
    EXPECT_DOUBLE_EQ(moves[0].toDouble("balance"), 7);
    EXPECT_DOUBLE_EQ(moves[0].toDouble("price"), 22.5);
    EXPECT_DOUBLE_EQ(moves[0].toDouble("cost"), 7);
    EXPECT_DOUBLE_EQ(moves[1].toDouble("price"), 25) << "no price given: the product's own";
    EXPECT_DOUBLE_EQ(moves[1].toDouble("balance"), 10);
}

TEST_P(StockOperationTest, ComboMovesItsComponentsOneLevelDeep) {
    CatalogueFixture f;
    const qint64 a = f.addProduct("A", 20, Product::kTypeProduct, 30);
    f.addProduct("B", 10, Product::kTypeProduct, 12);
    // A combo used as a component, with stock of its own. Its component line of 100 A would take
    // 300 more A if combos were expanded to a second level.
    const qint64 inner = f.addProduct("INNER", 4, Product::kTypeCombo);
    const qint64 combo = f.addProduct("COMBO", 0, Product::kTypeCombo, 99);
    f.addComponent(combo, a, "A", 2);
    f.addComponent(combo, std::nullopt, "B", 0.5);  // found by code
    f.addComponent(combo, inner, "INNER", 1);
    f.addComponent(inner, a, "A", 100);
    StockDeltaOptions atPrice;
    atPrice.price = 99;
    // Three combos multiply the component quantities: A loses 3 x 2 = 6 and ends at 14, B loses 3
    // x 0.5 = 1.5 and ends at 8.5, INNER loses 3 and ends at 1.
    apply(f.db(), "COMBO", "sale", -3, atPrice);

    EXPECT_DOUBLE_EQ(f.stockOf("A"), 14);
    EXPECT_DOUBLE_EQ(f.stockOf("B"), 8.5);
    EXPECT_DOUBLE_EQ(f.stockOf("INNER"), 1) << "a combo component moves like a plain product";
    EXPECT_DOUBLE_EQ(f.stockOf("COMBO"), 0);
    EXPECT_TRUE(movesOf(f.db(), "COMBO").isEmpty());
    const Rows a_moves = movesOf(f.db(), "A");
    ASSERT_EQ(a_moves.size(), 1);
    EXPECT_DOUBLE_EQ(a_moves[0].toDouble("qty"), -6);
    EXPECT_EQ(a_moves[0].toText("note"), "Componente de COMBO");
    EXPECT_DOUBLE_EQ(a_moves[0].toDouble("price"), 30) << "components take their own price";
    const Rows b_moves = movesOf(f.db(), "B");
    ASSERT_EQ(b_moves.size(), 1);
    EXPECT_DOUBLE_EQ(b_moves[0].toDouble("qty"), -1.5);
    EXPECT_DOUBLE_EQ(b_moves[0].toDouble("price"), 12);
}

TEST_P(StockOperationTest, ComboNotesInARestaurantAndAGivenNote) {
    CatalogueFixture f;
    const qint64 a = f.addProduct("A", 20);
    const qint64 dish = f.addProduct("DISH", 0, Product::kTypeCombo);
    f.addComponent(dish, a, "A", 1);
    // The automatic note takes its wording from the business kind in force when the stock moves,
    // so the kind is saved before the first sale. A note given in the options replaces the
    // automatic one.
    BusinessKind::save(BusinessKind::byKey("restaurante"));
    ASSERT_EQ(BusinessKind::current().shop.item, "plato");
    apply(f.db(), "DISH", "sale", -1);
    StockDeltaOptions noted;
    noted.note = "cortesía";
    apply(f.db(), "DISH", "sale", -1, noted);
    BusinessKind::save(BusinessKind::byKey("general"));
    const Rows moves = movesOf(f.db(), "A");
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0].toText("note"), "Ingrediente de DISH");
    EXPECT_EQ(moves[1].toText("note"), "cortesía");
}

// Both products start at 5 so that a wrong deduction would show as 3. A combo without components
// does not fall back to its own stock.
TEST_P(StockOperationTest, ServicesAndEmptyCombosChangeNothing) {
    CatalogueFixture f;
    f.addProduct("SERV", 5, Product::kTypeService);
    f.addProduct("EMPTY", 5, Product::kTypeCombo);
    apply(f.db(), "SERV", "sale", -2);
    apply(f.db(), "EMPTY", "sale", -2);
    EXPECT_DOUBLE_EQ(f.stockOf("SERV"), 5);
    EXPECT_DOUBLE_EQ(f.stockOf("EMPTY"), 5);
    EXPECT_EQ(f.countOf("stock_moves"), 0);
}

TEST_P(StockOperationTest, DecreasesDrawFromBatchesFirstExpiringFirst) {
    struct Case {
        double sold;
        QStringList left;
        double stock;
    };
    // Batches hold 15 of the 20 in stock. Selling 7 empties January's 5 and takes 2 from February,
    // leaving 8. Selling 20 uses up the batches and takes the other 5 from stock alone. Selling
    // 4.9999999999 leaves 0.0000000001 in January, which counts as empty, so that batch is gone
    // while the stock keeps the exact remainder.
    for (const Case& c : {Case{7, {"2025-02-01:8"}, 13}, Case{20, {}, 0}, Case{15, {}, 5},
                          Case{4.9999999999, {"2025-02-01:10"}, 20 - 4.9999999999}}) {
        CatalogueFixture f;
        const qint64 id = f.addProduct("MED", 20);
        f.addBatch(id, "MED", 10, "2025-02-01");
        f.addBatch(id, "MED", 5, "2025-01-10");
        apply(f.db(), "MED", "sale", -c.sold);
        EXPECT_EQ(f.batchesOf(id), c.left) << "sold " << c.sold;
        EXPECT_DOUBLE_EQ(f.stockOf("MED"), c.stock) << "sold " << c.sold;
    }
}

TEST_P(StockOperationTest, AVoidAddsStockButNoBatch) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("MED", 15);
    f.addBatch(id, "MED", 5, "2025-01-10");
    f.addBatch(id, "MED", 10, "2025-02-01");
    // The sale takes 5 from January and 2 from February. After the void the batches still add up
    // to 8 against a stock of 15.
    apply(f.db(), "MED", "sale", -7);
    apply(f.db(), "MED", "void", 7);
    EXPECT_DOUBLE_EQ(f.stockOf("MED"), 15);
    EXPECT_EQ(f.batchesOf(id), QStringList({"2025-02-01:8"}));
}

TEST_P(StockOperationTest, StockMayGoNegative) {
    CatalogueFixture f;
    f.addProduct("A", 1);
    apply(f.db(), "A", "sale", -3);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), -2);
    EXPECT_DOUBLE_EQ(movesOf(f.db(), "A").first().toDouble("balance"), -2);
}

TEST_P(StockOperationTest, ChangesRollBackWithTheCallersTransaction) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("A", 10);
    f.addBatch(id, "A", 10, "2025-01-01");
    // The throw comes after the stock change, so the checks below confirm that applyStockDelta
    // commits nothing by itself. The exception must also reach the caller with its type intact.
    EXPECT_THROW(f.db().transaction([&](AppExec& exec) {
        applyStockDelta(exec, "A", "sale", "V-1", "Ana", -4);
        throw std::runtime_error("sale failed");
    }),
                 std::runtime_error);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 10);
    EXPECT_EQ(f.batchesOf(id), QStringList({"2025-01-01:10"}));
    EXPECT_EQ(f.countOf("stock_moves"), 0);
}

TEST_P(StockOperationTest, AProductGoneByIdIsFoundByItsCodeWithItsMovement) {
    CatalogueFixture f;
    const qint64 now = f.addProduct("A", 10);
    StockDeltaOptions byOldId;
    // No product has this id, so the lookup falls back to the code. The movement must then carry
    // the id that was found.
    byOldId.productId = now + 100;
    apply(f.db(), "A", "void", 2, byOldId);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 12);
    const Rows moves = movesOf(f.db(), "A");
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].toInt("product_id"), now) << "the id found, not the one handed in";
    EXPECT_DOUBLE_EQ(moves[0].toDouble("balance"), 12);

    f.addProduct("SERV", 0, Product::kTypeService);
    byOldId.productId = now + 200;
    apply(f.db(), "SERV", "void", 2, byOldId);
    EXPECT_DOUBLE_EQ(f.stockOf("SERV"), 0) << "a service found by code still has no stock";
}

TEST_P(StockOperationTest, AnUnknownProductOnlyTouchesBatchesOfItsCode) {
    CatalogueFixture f;
    // A batch with no product_id is matched by code: 5 - 2 = 3. Without a product there is no
    // stock to balance against, so no movement is written.
    f.db().insert("batches", {{"product_id", QVariant()},
                              {"code", "GONE"},
                              {"name", "x"},
                              {"qty", 5.0},
                              {"expiry", "2025-01-01"},
                              {"created_at", "2025-01-01T00:00:00.000"}});
    apply(f.db(), "GONE", "sale", -2);
    EXPECT_EQ(f.db().rawQuery("SELECT qty FROM batches").first().toDouble("qty"), 3);
    EXPECT_EQ(f.countOf("stock_moves"), 0);
}

TEST_P(StockOperationTest, LogStockMoveSkipsZeroAndUnknownProducts) {
    CatalogueFixture f;
    f.addProduct("A", 10);
    f.db().transaction([&](AppExec& exec) {
        logStockMove(exec, "A", "purchase", "", std::nullopt, "C-1", 0, "Ana");
        logStockMove(exec, "NOPE", "purchase", "", std::nullopt, "C-1", 5, "Ana");
        logStockMove(exec, "A", "initial", "Existencia", std::nullopt, "Carga inicial", 10, "Ana");
    });
    const Rows moves = movesOf(f.db(), "A");
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].toText("kind"), "initial");
    // logStockMove records a change without making one: the balance is the current stock of 10,
    // not 10 + 10.
    EXPECT_DOUBLE_EQ(moves[0].toDouble("balance"), 10);
}

TEST_P(StockOperationTest, VariantsMoveTheirOwnStockWithoutMovement) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("A", 10);
    const qint64 variant =
        f.db().insert("product_variants", {{"product_id", id}, {"name", "Rojo"}, {"stock", 5.0}});
    // Quantity and factor are passed separately: -2 x 2 = -4, so the variant goes from 5 to 1.
    f.db().transaction([&](AppExec& exec) { applyVariantStockDelta(exec, variant, -2, 2); });
    EXPECT_DOUBLE_EQ(
        f.db().rawQuery("SELECT stock FROM product_variants").first().toDouble("stock"), 1);
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 10);
    EXPECT_EQ(f.countOf("stock_moves"), 0);
}

TEST_P(StockOperationTest, InitialStockOfANewProduct) {
    CatalogueFixture f;
    const qint64 id = f.addProduct("A", 12);
    f.addProduct("SERV", 3, Product::kTypeService);
    f.db().transaction([&](AppExec& exec) {
        logInitialStock(exec, id, "A", Product::kTypeProduct, 12, "Ana");
        // SERV was inserted straight after A, so its id is taken as id + 1. The service and the
        // zero quantity write nothing, leaving one movement from three calls.
        logInitialStock(exec, id + 1, "SERV", Product::kTypeService, 3, "Ana");
        logInitialStock(exec, id, "A", Product::kTypeProduct, 0, "Ana");
    });
    const Rows moves = f.db().rawQuery("SELECT * FROM stock_moves");
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].toText("kind"), "initial");
    EXPECT_EQ(moves[0].toText("reference"), "Carga inicial");
    EXPECT_EQ(moves[0].toText("note"), "Existencia con la que se dio de alta el producto");
    EXPECT_DOUBLE_EQ(moves[0].toDouble("balance"), 12);
}
