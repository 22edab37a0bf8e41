/*
 * Follows an inventory count through its life: drawing a reference, copying the stock of the
 * chosen products, entering counts, summing the differences, finishing and deleting. The fixture
 * writes products straight into the database, while the audits go through AuditRepository and are
 * read back from it or from the tables. An audit keeps the quantities of the moment it was
 * created, and finishing adds counted minus that snapshot to whatever stock there is by then.
 * After finishing, the lines accept no more counts.
 */
#include "sales_fixture.h"

#include "core/user_error.h"
#include "data/models/row_fields.h"
#include "data/stock/audit_repository.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"

#include "support/another_register.h"
#include "support/interleaving_db.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

// The text create() must raise when the chosen categories yield no line; it is compared word for
// word.
const QString kNothingToCount =
    QStringLiteral("No hay productos con existencia en esas categorías.");

// A company with products in named categories and helpers to count them.
class AuditFixture : public SalesFixture {
public:
    // Inserts the row directly, so the opening stock leaves no entry in stock_moves and tests can
    // count the moves from zero. The unit is not given, and the copied line is expected to show
    // "Unidad".
    qint64 add(const QString& code, const QString& category, double stock,
               const QString& type = Product::kTypeProduct, double cost = 4) {
        return db().insert("products", {{"code", code},
                                        {"name", QString("Producto " + code)},
                                        {"category", category},
                                        {"type", type},
                                        {"stock", stock},
                                        {"cost", cost},
                                        {"location", QString("Pasillo " + code)}});
    }

    // An empty category list selects the stock-tracked products of all categories.
    InventoryAudit createAll() { return AuditRepository().create({}, "Mensual", "Ana"); }

    // The line of the product in the count.
    AuditItem lineOf(const InventoryAudit& audit, const QString& code) {
        // Reads the lines again on each call, so a test sees what is stored now and not an earlier
        // copy. An unknown code records a failure and returns an empty item without ending the
        // test.
        for (const AuditItem& item : AuditRepository().itemsOf(*audit.id))
            if (item.code == code)
                return item;
        ADD_FAILURE() << "no line for " << code.toStdString();
        return {};
    }

    // The code must have a line in this audit, because the line's id is dereferenced. Passing no
    // number clears the count, and the note is written along with it.
    void count(const InventoryAudit& audit, const QString& code, std::optional<double> counted,
               const QString& note = {}) {
        AuditRepository().setCount(*lineOf(audit, code).id, counted, note);
    }

    // The audit moves of a product as "qty|note|reference", oldest first.
    QStringList auditMovesOf(const QString& code) {
        QStringList moves;
        for (const Row& row : db().rawQuery("SELECT qty, note, reference FROM stock_moves "
                                            "WHERE code = ? AND kind = 'audit' ORDER BY id",
                                            {code}))
            moves << QString::number(row.toDouble("qty")) + '|' + row.toText("note") + '|' +
                         row.toText("reference");
        return moves;
    }

    QString statusOf(const InventoryAudit& audit) {
        // Reads the stored status, since the audit object held by a test is not updated by
        // finish(). The row must still exist for first().
        return db()
            .rawQuery("SELECT status FROM audits WHERE id = ?", {*audit.id})
            .first()
            .toText("status");
    }
};

}  // namespace

ON_BOTH_EXECUTORS(AuditReferenceTest);
ON_BOTH_EXECUTORS(AuditCreateTest);
ON_BOTH_EXECUTORS(AuditCountingTest);
ON_BOTH_EXECUTORS(AuditFinishTest);

TEST_P(AuditReferenceTest, FollowsTheCounterAndGrowsPastFiveDigits) {
    struct Case {
        std::optional<QString> stored;
        QString reference;
        QString after;
    };
    // The counter holds the last number drawn, so a stored 41 gives 42. No counter, or one that is
    // not a number, starts at 1. Five digits is a minimum width: after 99999 the reference takes a
    // sixth digit instead of being cut.
    const QList<Case> cases = {
        {std::nullopt, "AUD-00001", "1"},
        {"41", "AUD-00042", "42"},
        {"x", "AUD-00001", "1"},
        {"99999", "AUD-100000", "100000"},
    };
    for (const Case& c : cases) {
        // A new company for each case leaves one audit in the list, so first() can only be the one
        // just made.
        AuditFixture f;
        f.add("A", "Bebidas", 3);
        if (c.stored)
            f.setMeta("audit_seq", *c.stored);
        const InventoryAudit audit = f.createAll();
        EXPECT_EQ(audit.reference, c.reference) << c.stored.value_or("none").toStdString();
        EXPECT_EQ(f.meta("audit_seq"), c.after);
        EXPECT_EQ(AuditRepository().all().first().reference, c.reference);
    }
}

TEST_P(AuditCreateTest, SnapshotsTheStockTrackedProductsOfTheChosenCategories) {
    struct Case {
        QStringList categories;
        QStringList codes;  // in the order of the lines
        QString stored;
    };
    // The lines come out as B1, B2, L1 although Limpieza was asked for first, while the stored
    // text keeps the order and the letter case of the request. "bebidas" still finds the products
    // of "Bebidas".
    const QList<Case> cases = {
        {{"Limpieza", "Bebidas"}, {"B1", "B2", "L1"}, "Limpieza, Bebidas"},
        {{"bebidas"}, {"B1", "B2"}, "bebidas"},
        {{}, {"B1", "B2", "L1", "S1"}, ""},
    };
    for (const Case& c : cases) {
        AuditFixture f;
        // Stock below zero and stock of zero both still get a line; the service and the combo,
        // also in Bebidas, get none.
        f.add("L1", "Limpieza", -2);
        f.add("B2", "Bebidas", 0);
        f.add("B1", "Bebidas", 7.5, Product::kTypeProduct, 2.25);
        f.add("S1", "Snacks", 1);
        f.add("SV", "Bebidas", 0, Product::kTypeService);
        f.add("CB", "Bebidas", 0, Product::kTypeCombo);

        const InventoryAudit made = AuditRepository().create(c.categories, "Fin de mes", "Ana");
        ASSERT_TRUE(made.id);
        EXPECT_EQ(made.categories, c.stored);
        EXPECT_TRUE(made.isOpen());

        const InventoryAudit stored = AuditRepository().all().first();
        EXPECT_EQ(stored.id, made.id);
        EXPECT_EQ(stored.name, "Fin de mes");
        EXPECT_EQ(stored.categories, c.stored);
        EXPECT_EQ(stored.userName, "Ana");
        // The start time returned by create() must survive being stored and read back unchanged.
        EXPECT_EQ(stored.startedAt, made.startedAt);

        const QList<AuditItem> lines = AuditRepository().itemsOf(*made.id);
        QStringList codes;
        for (const AuditItem& line : lines) {
            codes << line.code;
            EXPECT_FALSE(line.isCounted());
            EXPECT_TRUE(line.note.isEmpty());
        }
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_P(AuditCreateTest, CopiesEachProductAsItWas) {
    AuditFixture f;
    const qint64 id = f.add("B1", "Bebidas", 7.5, Product::kTypeProduct, 2.25);
    f.add("Z0", "Bebidas", 0);
    const InventoryAudit audit = f.createAll();
    // Changing the product after the audit exists shows that the line holds its own copy: it must
    // still say 7.5, 2.25 and the old name, not 99, 9 and "Otro".
    f.db().rawUpdate("UPDATE products SET stock = 99, cost = 9, name = 'Otro' WHERE id = ?", {id});

    const AuditItem line = f.lineOf(audit, "B1");
    EXPECT_EQ(line.productId, id);
    EXPECT_EQ(line.name, "Producto B1");
    EXPECT_EQ(line.category, "Bebidas");
    EXPECT_EQ(line.unit, "Unidad");
    EXPECT_EQ(line.location, "Pasillo B1");
    EXPECT_DOUBLE_EQ(line.systemQty, 7.5);
    EXPECT_DOUBLE_EQ(line.cost, 2.25);
    EXPECT_DOUBLE_EQ(f.lineOf(audit, "Z0").systemQty, 0) << "a product without stock is a line";
}

TEST_P(AuditCreateTest, NothingToCountWritesNothing) {
    AuditFixture f;
    f.add("SV", "Servicios", 0, Product::kTypeService);
    f.add("B1", "Bebidas", 4);
    // Two ways to find nothing: a category holding just a service, and one that does not exist. B1
    // has stock in another category, so an unmatched filter must not fall back to the whole
    // catalogue.
    for (const QStringList& categories : {QStringList{"Servicios"}, QStringList{"Nada"}})
        EXPECT_EQ(messageOf([&] { AuditRepository().create(categories, "", "Ana"); }),
                  kNothingToCount);
    EXPECT_EQ(f.countOf("audits"), 0);
    EXPECT_EQ(f.countOf("audit_items"), 0);
    // The counter must stay unset after a refusal, or the next audit would skip a number.
    EXPECT_TRUE(f.meta("audit_seq").isEmpty()) << "no number drawn";
}

TEST_P(AuditCountingTest, ZeroUncountedTouchesOnlyTheLinesWithoutACount) {
    AuditFixture f;
    for (const QString& code : QStringList{"A", "B", "C", "D"})
        f.add(code, "General", 5);
    const InventoryAudit audit = f.createAll();
    f.count(audit, "B", 4, "dos rotos");

    // Four lines less the counted B make 3. The second call finds 0, because a line set to zero is
    // now counted.
    EXPECT_EQ(AuditRepository().zeroUncounted(*audit.id), 3);
    EXPECT_EQ(AuditRepository().zeroUncounted(*audit.id), 0);
    for (const QString& code : QStringList{"A", "C", "D"}) {
        const AuditItem line = f.lineOf(audit, code);
        EXPECT_EQ(line.counted, 0.0);
        EXPECT_EQ(line.note, "No se encontró en el conteo");
    }
    EXPECT_EQ(f.lineOf(audit, "B").counted, 4.0);
    EXPECT_EQ(f.lineOf(audit, "B").note, "dos rotos");
}

TEST_P(AuditCountingTest, CountingNoneMakesALineUncountedAgain) {
    AuditFixture f;
    f.add("A", "General", 5, Product::kTypeProduct, 2);
    f.add("B", "General", 5, Product::kTypeProduct, 2);
    const InventoryAudit audit = f.createAll();

    const AuditSummary untouched = AuditRepository().summaries().value(*audit.id);
    EXPECT_EQ(untouched.total, 2);
    EXPECT_EQ(untouched.counted, 0);
    EXPECT_EQ(untouched.shortages + untouched.surpluses, 0);
    EXPECT_EQ(untouched.shortageValue + untouched.surplusValue, 0);

    f.count(audit, "A", 3, "faltan");
    EXPECT_EQ(AuditRepository().summaries().value(*audit.id).shortages, 1);
    // Clearing the count turns the shortage of 2 back into an uncounted line, so it leaves the
    // totals, but the note sent with it is kept.
    f.count(audit, "A", std::nullopt, "lo cuento luego");
    const AuditItem line = f.lineOf(audit, "A");
    EXPECT_FALSE(line.isCounted());
    EXPECT_EQ(line.note, "lo cuento luego");
    const AuditSummary again = AuditRepository().summaries().value(*audit.id);
    EXPECT_EQ(again.counted, 0);
    EXPECT_EQ(again.shortages, 0);
    EXPECT_EQ(again.shortageValue, 0);
}

TEST_P(AuditCountingTest, SummariesGroupEveryCountInOneMap) {
    AuditFixture f;
    f.add("A", "General", 10, Product::kTypeProduct, 2.5);  // counted 8: short 2 × 2.5
    f.add("B", "General", 10, Product::kTypeProduct, 3);    // counted 13: surplus 3 × 3
    f.add("C", "General", 10, Product::kTypeProduct, 1);    // counted 10: balanced
    f.add("D", "General", 10, Product::kTypeProduct, 1);    // not counted
    f.add("E", "General", 10, Product::kTypeProduct, -4);   // counted 9 at a negative cost
    const InventoryAudit first = f.createAll();
    // Both audits snapshot a stock of 10, since counting alone does not move stock. Their
    // summaries must stay apart even though they cover the same products.
    const InventoryAudit second = f.createAll();
    f.count(first, "A", 8);
    f.count(first, "B", 13);
    f.count(first, "C", 10);
    f.count(first, "E", 9);
    f.count(second, "A", 10);

    const QHash<qint64, AuditSummary> all = AuditRepository().summaries();
    ASSERT_EQ(all.size(), 2);
    const AuditSummary s = all.value(*first.id);
    EXPECT_EQ(s.total, 5);
    EXPECT_EQ(s.counted, 4);
    // The shortages are A and E. E is one unit short and is counted as such, but its cost of -4
    // adds 0, so the value stays at A's 2 × 2.5 = 5.
    EXPECT_EQ(s.shortages, 2);
    EXPECT_EQ(s.surpluses, 1);
    EXPECT_DOUBLE_EQ(s.shortageValue, 5) << "a negative cost adds nothing below zero";
    EXPECT_DOUBLE_EQ(s.surplusValue, 9);
    EXPECT_EQ(all.value(*second.id).counted, 1);
    EXPECT_EQ(all.value(*second.id).shortages, 0);

    AuditRepository().remove(*second.id);
    EXPECT_FALSE(AuditRepository().summaries().contains(*second.id));
}

TEST(AuditItem, ReadsARowAndValuesItsDifference) {
    struct Case {
        double systemQty;
        std::optional<double> counted;
        double cost;
        double diffValue;
    };
    // The value is counted minus system, times cost: (8 - 10) × 2.5 = -5. A line without a count
    // is worth 0, not a shortage of all 10.
    const QList<Case> cases = {
        {10, 8, 2.5, -5.0},
        {10, 12, 2.5, 5.0},
        {10, std::nullopt, 2.5, 0},
        {10, 10, 2.5, 0},
    };
    for (const Case& c : cases) {
        // The map mixes number types on purpose of the check: the product id arrives as a double
        // and the quantity as an integer, and both must be read. A null count becomes no count,
        // not zero.
        const AuditItem item =
            AuditItem::fromMap({{"id", qint64(3)},
                                {"product_id", 7.0},
                                {"system_qty", qint64(c.systemQty)},
                                {"counted", c.counted ? QVariant(*c.counted) : QVariant()},
                                {"cost", c.cost}});
        EXPECT_EQ(item.productId, 7);
        EXPECT_EQ(item.counted, c.counted);
        EXPECT_DOUBLE_EQ(item.diffValue(), c.diffValue);
    }
    // A row must name its product, and a count that is text is refused instead of being read as
    // zero.
    EXPECT_THROW(AuditItem::fromMap({{"code", "A"}}), std::exception) << "no product";
    EXPECT_THROW(AuditItem::fromMap({{"product_id", qint64(1)}, {"counted", "ocho"}}),
                 std::exception);
}

TEST_P(AuditFinishTest, AddsEachDifferenceToTheStockOfTheMoment) {
    AuditFixture f;
    f.add("SHORT", "General", 10);
    f.add("OVER", "General", 10);
    f.add("EVEN", "General", 10);
    f.add("NONE", "General", 10);
    f.add("NOTED", "General", 10);
    f.add("SOLD", "General", 10);
    const InventoryAudit audit = f.createAll();
    f.count(audit, "SHORT", 8);
    f.count(audit, "OVER", 12);
    f.count(audit, "EVEN", 10);
    f.count(audit, "NOTED", 9, "uno vencido");
    f.count(audit, "SOLD", 8);
    // Sold after the snapshot: the stock falls from 10 to 7 while the line still says 10. The
    // count of 8 is a difference of -2, so finishing leaves 7 - 2 = 5; setting the stock to 8
    // would undo the sale.
    applyStockDelta(f.db(), "SOLD", "sale", "V-1", "Beto", -3);

    // The result is the number of lines that moved stock: SHORT, OVER, NOTED and SOLD. EVEN has no
    // difference and NONE was never counted.
    EXPECT_EQ(AuditRepository().finish(audit, "Ana"), 4);

    struct Expected {
        QString code;
        double stock;
        QStringList moves;
    };
    const QString ref = audit.reference;
    // A line's own note goes into the move; without one, the sign of the difference picks the
    // shortage or the surplus text.
    const QList<Expected> expected = {
        {"SHORT", 8, {"-2|Faltante en conteo|" + ref}},
        {"OVER", 12, {"2|Sobrante en conteo|" + ref}},
        {"EVEN", 10, {}},
        {"NONE", 10, {}},
        {"NOTED", 9, {"-1|uno vencido|" + ref}},
        {"SOLD", 5, {"-2|Faltante en conteo|" + ref}},
    };
    for (const Expected& e : expected) {
        EXPECT_DOUBLE_EQ(f.stockOf(e.code), e.stock) << e.code.toStdString();
        EXPECT_EQ(f.auditMovesOf(e.code), e.moves) << e.code.toStdString();
    }
    EXPECT_EQ(f.statusOf(audit), "done");
    EXPECT_FALSE(AuditRepository().all().first().isOpen());
}

TEST_P(AuditFinishTest, WithoutDifferencesClosesAndMovesNothing) {
    AuditFixture f;
    f.add("A", "General", 10);
    f.add("B", "General", 4);
    const InventoryAudit audit = f.createAll();
    // B is left uncounted: an audit can be finished with lines missing, and those leave their
    // stock as it was.
    f.count(audit, "A", 10);

    EXPECT_EQ(AuditRepository().finish(audit, "Ana"), 0);
    EXPECT_EQ(f.statusOf(audit), "done");
    EXPECT_FALSE(f.db()
                     .rawQuery("SELECT finished_at FROM audits WHERE id = ?", {*audit.id})
                     .first()
                     .toText("finished_at")
                     .isEmpty());
    EXPECT_EQ(f.countOf("stock_moves"), 0);
}

TEST_P(AuditFinishTest, FloatNoiseIsNoDifference) {
    AuditFixture f;
    f.add("A", "General", 1, Product::kTypeProduct, 10);
    for (int i = 0; i < 3; ++i)
        applyStockDelta(f.db(), "A", "sale", "V-1", "Beto", -0.1);
    // Guards the premise: taking 0.1 three times from 1 must not give exactly 0.7 in binary
    // decimals, or the test would prove nothing about tolerance.
    ASSERT_NE(f.stockOf("A"), 0.7) << "the stock carries the noise of its decimals";
    const InventoryAudit audit = f.createAll();
    f.count(audit, "A", 0.7);

    // The summary, the line and finish() must agree that this tiny gap is no difference; otherwise
    // a line shown as balanced could still write a move.
    const AuditSummary summary = AuditRepository().summaries().value(*audit.id);
    EXPECT_EQ(summary.shortages + summary.surpluses, 0);
    EXPECT_EQ(summary.shortageValue + summary.surplusValue, 0);
    EXPECT_TRUE(f.lineOf(audit, "A").isBalanced());
    EXPECT_EQ(AuditRepository().finish(audit, "Ana"), 0);
    EXPECT_TRUE(f.auditMovesOf("A").isEmpty());
}

TEST_P(AuditFinishTest, AFinishedCountTakesNoMoreWrites) {
    AuditFixture f;
    f.add("A", "General", 10);
    f.add("B", "General", 10);
    const InventoryAudit audit = f.createAll();
    f.count(audit, "A", 8);
    ASSERT_EQ(AuditRepository().finish(audit, "Ana"), 1);
    const qint64 lineB = *f.lineOf(audit, "B").id;

    // The same audit object from before the first finish is passed again, so the refusal has to
    // come from the stored state and not from the object.
    EXPECT_EQ(messageOf([&] { AuditRepository().finish(audit, "Ana"); }),
              AuditRepository::finishedSentence());
    EXPECT_EQ(messageOf([&] { AuditRepository().setCount(lineB, 3, "tarde"); }),
              AuditRepository::finishedSentence());
    // Unlike setCount() and finish(), this raises nothing on a finished audit: it changes no line
    // and reports 0.
    EXPECT_EQ(AuditRepository().zeroUncounted(*audit.id), 0);
    EXPECT_FALSE(f.lineOf(audit, "B").isCounted());
    EXPECT_EQ(f.auditMovesOf("A").size(), 1) << "no second move";
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 8);
}

TEST_P(AuditFinishTest, ACountSavedWhileFinishingIsRefusedNotLost) {
    AuditFixture f;
    f.add("A", "General", 10);
    f.add("B", "General", 10);
    const InventoryAudit audit = f.createAll();
    f.count(audit, "A", 8);
    const qint64 lineB = *f.lineOf(audit, "B").id;

    std::future<QString> late;
    // The hook starts the late count on another register while finish() is at work on audit_items.
    // It just starts it and keeps the future; the outcome is collected once finish() has returned,
    // so the hook does not wait for a write that may itself be waiting for finish().
    InterleavingDb finishing(f.db(), "audit_items", [&] {
        late = startOnAnotherRegister(
            f.db(), [lineB](AppDb& other) { AuditRepository(&other).setCount(lineB, 4, "tarde"); });
    });
    EXPECT_EQ(AuditRepository(&finishing).finish(audit, "Ana"), 1);
    // An invalid future would mean the hook never ran and nothing was interleaved.
    ASSERT_TRUE(late.valid());
    // Waits for the late write to end, so the checks on B below see its final state. The other
    // register must get the refusal: a silent success would leave a count that never reached the
    // stock.
    EXPECT_EQ(late.get(), AuditRepository::finishedSentence());
    EXPECT_FALSE(f.lineOf(audit, "B").isCounted());
    EXPECT_DOUBLE_EQ(f.stockOf("B"), 10);
}

TEST_P(AuditFinishTest, DeletingACountKeepsTheStockAndItsMoves) {
    AuditFixture f;
    f.add("A", "General", 10);
    const InventoryAudit finished = f.createAll();
    // Opened before the first audit is finished, so two audits of the same product are open at
    // once and deleting one must leave the lines of the other.
    const InventoryAudit open = f.createAll();
    f.count(finished, "A", 6);
    AuditRepository().finish(finished, "Ana");

    AuditRepository().remove(*finished.id);
    // Deleting the audit removes its lines but does not reverse it: the stock stays at the counted
    // 6 and its move remains as the record of the change.
    EXPECT_DOUBLE_EQ(f.stockOf("A"), 6);
    EXPECT_EQ(f.auditMovesOf("A").size(), 1);
    ASSERT_EQ(AuditRepository().all().size(), 1);
    EXPECT_EQ(AuditRepository().all().first().id, open.id);
    EXPECT_TRUE(AuditRepository().itemsOf(*finished.id).isEmpty());
    EXPECT_EQ(AuditRepository().itemsOf(*open.id).size(), 1);

    AuditRepository().remove(*open.id);
    EXPECT_EQ(f.countOf("audit_items"), 0);
    // An audit that was deleted gets a different message from one that was already finished.
    EXPECT_EQ(messageOf([&] { AuditRepository().finish(open, "Ana"); }),
              "Esa auditoría ya no existe.");
}
