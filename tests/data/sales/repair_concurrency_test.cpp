/*
 * Lets two registers act on repairs at the same moment and checks that each effect happens once.
 * Each test passes two actions to raceOnRegisters, which gives back one text per action: empty for
 * success, otherwise the sentence of the refusal. The rows are read only after both have ended.
 * One test races for new references, the other for the end of a single repair.
 */
#include "repairs_fixture.h"

#include "data/sales/document_reference.h"
#include "data/sales/repair_repository.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"
#include "support/register_race.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

namespace {

constexpr int kEach = 100;

TEST(RepairConcurrency, TwoRegistersReceivingAtOnceNeverShareAReference) {
    RepairsFixture f;
    const auto receiveMany = [](AppDb& db) {
        for (int i = 0; i < kEach; ++i)
            RepairRepository(&db).receive(RepairsFixture::device("Samsung"), "Ana", 0);
    };

    ASSERT_EQ(raceOnRegisters(f.db(), {receiveMany, receiveMany}), (QStringList{"", ""}));

    // A set drops duplicates, so a shared reference would leave fewer than 200 entries.
    QSet<QString> references;
    for (const Row& row : f.db().rawQuery("SELECT reference FROM repairs"))
        references.insert(row.toText("reference"));
    EXPECT_EQ(references.size(), 2 * kEach);
    // The counter stands at exactly 200 too, so no number was drawn and lost.
    EXPECT_EQ(f.meta(DocumentReference::kRepairCounter), QString::number(2 * kEach));
}

ON_BOTH_EXECUTORS(OneRepairAtOnce);

// Two registers, each on a connection of its own, act on the same repair at
// the same moment: one wins, the other gets the sentence, and the sale, the
// parts and the money move once.
TEST_P(OneRepairAtOnce, OneRegisterWinsAndItCountsOnce) {
    struct Case {
        const char* label;
        std::function<void(AppDb&, qint64 repairId)> action;
        qint64 sales;
        qint64 invoice;  // the next fiscal number afterwards
        // 10 less the 2 fitted is 8, which delivery leaves alone; closing returns the 2 and gives
        // 10.
        double stock;
        const char* cash;  // type:amount of the movements after the advance's
    };
    // Labour 300 plus 2 x 75 in parts makes 450; less the advance of 100, the delivery collects
    // 350.
    const Case cases[] = {
        {"deliver", [](AppDb& db, qint64 id) { RepairRepository(&db).deliver(id, "Ana", 30, 350); },
         1, 2, 8, "income:350.0"},
        {"close",
         [](AppDb& db, qint64 id) {
             RepairRepository(&db).close("r", id, Repair::kUnclaimed, "Ana", 60);
         },
         0, 1, 10, "expense:60.0"},
    };
    for (const Case& c : cases) {
        RepairsFixture f;
        f.addProduct("PAN", 10, 75);
        f.configureSar(1);
        RepairRepository repo;
        const qint64 id = *repo.receive(RepairsFixture::device("Samsung"), "Ana", 100).id;
        repo.diagnose("d", 300, id, "Ana");
        repo.addPart(RepairsFixture::part("PAN", 2, 75), id, "Ana");
        const auto act = [&](AppDb& db) { c.action(db, id); };

        QStringList outcomes = raceOnRegisters(f.db(), {act, act});
        // Either register may win; sorting puts the winner's empty text first.
        outcomes.sort();
        EXPECT_EQ(outcomes, (QStringList{"", "Esa reparación ya está cerrada."})) << c.label;
        EXPECT_EQ(f.countOf("sales"), c.sales) << c.label;
        EXPECT_EQ(f.nextInvoiceNumber(), c.invoice) << c.label << ": one fiscal number at most";
        EXPECT_DOUBLE_EQ(f.stockOf("PAN"), c.stock) << c.label;
        // The lowest id is the advance from the intake. A second win would show here as a second
        // movement after it.
        EXPECT_EQ(f.text("SELECT group_concat(type || ':' || amount, ',') FROM cash_movements "
                         "WHERE id > (SELECT MIN(id) FROM cash_movements)"),
                  c.cash)
            << c.label;
        EXPECT_EQ(f.countOf("repair_events"), 4) << c.label << ": intake, diagnosis, part, end";
    }
}

}  // namespace
