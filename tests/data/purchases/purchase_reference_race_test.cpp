/*
 * Races two writers, each saving ten purchases of one product, then checks that the twenty
 * references differ and that the counter and the stock missed none. The references go into a set,
 * so a number given twice would leave fewer than twenty.
 */
#include "purchases_fixture.h"

#include "data/finance/purchase_repository.h"
#include "data/sales/document_reference.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"
#include "support/register_race.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

constexpr int kEach = 10;

ON_BOTH_EXECUTORS(PurchaseReferenceRaceTest);

TEST_P(PurchaseReferenceRaceTest, TwoRegistersNeverShareANumber) {
    PurchasesFixture f;
    f.addProduct("A");
    const PurchaseItem line = f.line("A", 1, 1);
    // Each writer works through the database handed to it, not through the fixture's own.
    const auto buyMany = [&](AppDb& db) {
        for (int i = 0; i < kEach; ++i)
            PurchaseRepository(&db).create({}, {line}, {}, {});
    };

    ASSERT_EQ(raceOnRegisters(f.db(), {buyMany, buyMany}), (QStringList{"", ""}));

    QSet<QString> references;
    for (const Row& row : f.db().rawQuery("SELECT reference FROM purchases"))
        references.insert(row.toText("reference"));
    EXPECT_EQ(references.size(), 2 * kEach);
    EXPECT_EQ(f.meta(DocumentReference::kPurchaseCounter), QString::number(2 * kEach));
    EXPECT_EQ(f.stockOf("A"), 2 * kEach);
}

}  // namespace
