/*
 * Races two jobs against one company database and checks that the stock and its moves add up
 * afterwards. Each test fills the catalogue with numbered products, opens an audit or lets the
 * racing jobs open them, hands the jobs to raceOnRegisters, and reads back the refusal text of
 * each job, empty when it succeeded. The order in which the jobs win is not fixed, so the checks
 * hold for either outcome.
 */
#include "catalogue_fixture.h"

#include "data/models/row_fields.h"
#include "data/stock/audit_repository.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"

#include "support/numbered_products.h"
#include "support/on_both_executors.h"
#include "support/register_race.h"

#include <gtest/gtest.h>

namespace {

constexpr int kProducts = 2000;
constexpr int kSales = 200;
constexpr double kStock = 50;

// Steps through the catalogue by 7: sale 0 takes NP-1, sale 1 NP-8 and sale 199 NP-1394. With 200
// sales the modulo never wraps, so no product is sold twice.
QString productCode(int sale) {
    return QStringLiteral("NP-%1").arg(1 + (sale * 7) % kProducts);
}

// Every line counted one above its snapshot.
void countOneOver(AppDb& db, qint64 auditId) {
    db.rawUpdate("UPDATE audit_items SET counted = system_qty + 1 WHERE audit_id = ?", {auditId});
}

qint64 movesOf(AppDb& db, const QString& kind) {
    return RowFields::firstInteger(
        db.rawQuery("SELECT COUNT(*) FROM stock_moves WHERE kind = ?", {kind}));
}

}  // namespace

ON_BOTH_EXECUTORS(AuditConcurrencyTest);

TEST_P(AuditConcurrencyTest, SalesDuringAFinishKeepTheirMoves) {
    CatalogueFixture f;
    addNumberedProducts(f.db(), kProducts, kStock, 0);
    const InventoryAudit audit = AuditRepository(&f.db()).create({}, "Todo", "Ana");
    countOneOver(f.db(), *audit.id);

    const QStringList refusals = raceOnRegisters(
        f.db(), {[&](AppDb& db) { AuditRepository(&db).finish(audit, "Ana"); },
                 [](AppDb& db) {
                     // Each sale is a transaction of its own, so sales can fall before or after
                     // the audit's writes instead of landing as one block.
                     for (int i = 0; i < kSales; ++i)
                         db.transaction([i](AppExec& exec) {
                             applyStockDelta(exec, productCode(i), "sale",
                                             QStringLiteral("V-%1").arg(i), "Beto", -1);
                         });
                 }});
    ASSERT_EQ(refusals, (QStringList{"", ""}));

    EXPECT_EQ(movesOf(f.db(), "sale"), kSales);
    EXPECT_EQ(movesOf(f.db(), "audit"), kProducts);
    QHash<QString, int> sold;
    for (int i = 0; i < kSales; ++i)
        ++sold[productCode(i)];
    int wrong = 0;
    for (const Row& row : f.db().rawQuery("SELECT code, stock FROM products")) {
        const QString code = row.toText("code");
        // The audit adds 1 and a sale takes 1, in whichever order: a sold product ends at 50 + 1 -
        // 1 = 50, an unsold one at 51. A finish that wrote the counted figure over the stock could
        // lose a sale here.
        const double expected = kStock + 1 - sold.value(code);
        // The counter grows on a mismatch alone, and past five the failures are still counted but
        // no longer printed.
        if (row.toDouble("stock") != expected && ++wrong <= 5)
            ADD_FAILURE() << code.toStdString() << " ends at " << row.toDouble("stock") << ", not "
                          << expected;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_P(AuditConcurrencyTest, TwoFinishesApplyOnce) {
    CatalogueFixture f;
    addNumberedProducts(f.db(), 50, kStock, 0);
    const InventoryAudit audit = AuditRepository(&f.db()).create({}, "Todo", "Ana");
    countOneOver(f.db(), *audit.id);

    const auto finish = [&](AppDb& db) { AuditRepository(&db).finish(audit, "Ana"); };
    QStringList refusals = raceOnRegisters(f.db(), {finish, finish});
    // Either register may win, so the list is sorted; the winner's empty string comes first.
    refusals.sort();
    EXPECT_EQ(refusals, (QStringList{"", AuditRepository::finishedSentence()}));
    EXPECT_EQ(movesOf(f.db(), "audit"), 50);
    // One finish gives 51; a difference applied twice would give 52.
    EXPECT_DOUBLE_EQ(f.stockOf("NP-1"), kStock + 1);
}

TEST_P(AuditConcurrencyTest, TwoCreatesDrawDistinctReferences) {
    CatalogueFixture f;
    addNumberedProducts(f.db(), 50, kStock, 0);
    QStringList references(2);
    const QStringList refusals = raceOnRegisters(
        f.db(),
        {[&](AppDb& db) { references[0] = AuditRepository(&db).create({}, "", "Ana").reference; },
         [&](AppDb& db) {
             references[1] = AuditRepository(&db).create({}, "", "Beto").reference;
         }});
    ASSERT_EQ(refusals, (QStringList{"", ""}));
    // Which register draws the first number is open, so the references are compared sorted.
    references.sort();
    EXPECT_EQ(references, (QStringList{"AUD-00001", "AUD-00002"}));
    EXPECT_EQ(f.countOf("audit_items"), 100);
}
