/*
 * Races pairs of repository calls against one company database and checks that their combined
 * effect is that of a legal sequence. Each test hands two lambdas to raceOnRegisters, each working
 * on the AppDb it is given, and gets back one text per lambda: empty when the call went through,
 * the refusal otherwise. The tests then read transfers, stock and moves back through the fixture's
 * own connection. Product ARZ starts each test at 100 units, and the expected stocks are worked
 * out from that.
 */
#include "transfer_records_fixture.h"

#include "data/models/row_fields.h"
#include "data/stock/transfer_document.h"
#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"

#include "support/on_both_executors.h"

#include <gtest/gtest.h>

using namespace TransferRecords;

namespace {

const TransferActor kEsquina{QStringLiteral("La Esquina"), QStringLiteral("Ana")};
// Each race runs this many times: the window between a check and its
// transaction is short, and one round may miss it.
constexpr int kRounds = 4;

class TransferConcurrencyTest : public OnBothExecutors {
protected:
    // Runs after company_ is built, although that member is declared last, so db() is usable here.
    TransferConcurrencyTest() { addProduct(db(), "ARZ", "Arroz", 100, 4); }

    AppDb& db() { return company_.db(); }

    // Counts moves of the kind over the whole table, so expectations grow from round to round.
    qint64 movesOf(const QString& kind) {
        return RowFields::firstInteger(
            db().rawQuery("SELECT COUNT(*) FROM stock_moves WHERE kind = ?", {kind}));
    }

    TransferRow sendArroz(double qty) {
        return TransferRepository().send("B", {picked(db(), "ARZ", qty)}, {}, kEsquina);
    }

    TempCompany company_;
};

// Either racer may win, so outcomes are sorted before comparing; the empty text of the winner
// sorts first.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

}  // namespace

INSTANTIATE_ON_BOTH_EXECUTORS(TransferConcurrencyTest);

TEST_P(TransferConcurrencyTest, TwoDispatchesDrawDistinctReferences) {
    constexpr int kEach = 5;
    const TransferLine arroz = picked(db(), "ARZ", 1);
    QStringList drawn[2];
    const auto dispatcher = [&](int which) {
        // `which` is copied because it is a parameter of the outer lambda and is gone once that
        // returns; the rest outlives the race and is taken by reference.
        return [&, which](AppDb& own) {
            for (int i = 0; i < kEach; ++i)
                drawn[which] << TransferRepository(&own).send("B", {arroz}, {}, kEsquina).reference;
        };
    };
    ASSERT_EQ(raceOnRegisters(db(), {dispatcher(0), dispatcher(1)}), (QStringList{"", ""}));

    QStringList expected;
    // Ten dispatches must draw LAE-00001 to LAE-00010, so a repeated number and a gap both fail.
    // Padding to five digits makes text order the same as numeric order.
    for (int n = 1; n <= 2 * kEach; ++n)
        expected << QStringLiteral("LAE-%1").arg(n, 5, 10, QLatin1Char('0'));
    EXPECT_EQ(sorted(drawn[0] + drawn[1]), expected);
    EXPECT_EQ(stockOf(db(), "ARZ"), 100 - 2 * kEach);
    EXPECT_EQ(movesOf("transfer_out"), 2 * kEach);
}

TEST_P(TransferConcurrencyTest, OneShipmentImportedByTwoRegistersIsRecordedOnce) {
    for (int round = 1; round <= kRounds; ++round) {
        // Written by another branch: this one refuses its own shipments.
        TransferRow sent;
        sent.reference = QStringLiteral("CEN-%1").arg(round, 5, 10, QLatin1Char('0'));
        sent.date = QDateTime(QDate(2026, 5, 2), QTime(9, round));
        const QString document =
            TransferDocument::shipment(sent, {shipped("ARZ", "Arroz", 2)}, "Centro");
        const auto import = [&](AppDb& own) { TransferRepository(&own).importDocument(document); };
        EXPECT_EQ(sorted(raceOnRegisters(db(), {import, import})),
                  (QStringList{"", "El traslado " + sent.reference + " ya estaba registrado acá."}))
            << "round " << round;
        const Rows incoming = db().rawQuery(
            "SELECT id FROM transfers WHERE reference = ? AND direction = 'in'", {sent.reference});
        ASSERT_EQ(incoming.size(), 1) << "round " << round;
        EXPECT_EQ(TransferRepository().itemsOf(incoming.first().toInt("id")).size(), 1);
    }
    // Four rounds with one line each leave 4 items, so a refused import left no stray lines
    // behind.
    EXPECT_EQ(countOf(db(), "transfer_items"), kRounds);
}

TEST_P(TransferConcurrencyTest, TwoConfirmationsMoveTheStockOnce) {
    for (int round = 1; round <= kRounds; ++round) {
        const qint64 id = addIncoming(db(), QStringLiteral("CEN-%1").arg(round), "Centro",
                                      {shipped("ARZ", "Arroz", 3)});
        const auto confirm = [&](AppDb& own) {
            TransferRepository(&own).confirmReceipt(id, {{"ARZ", 3}}, {}, "", "Beto");
        };
        EXPECT_EQ(sorted(raceOnRegisters(db(), {confirm, confirm})),
                  (QStringList{"", "Ese traslado ya está recibido."}))
            << "round " << round;
        // Stock carries over between rounds: after round 2 there are 2 moves and 106 units. A
        // double confirmation would give 112.
        EXPECT_EQ(movesOf("transfer_in"), round);
        EXPECT_EQ(stockOf(db(), "ARZ"), 100 + 3 * round);
    }
}

TEST_P(TransferConcurrencyTest, TwoCancelsBringTheStockBackOnce) {
    for (int round = 1; round <= kRounds; ++round) {
        const qint64 id = sendArroz(7).id;
        const auto cancel = [&](AppDb& own) {
            TransferRepository(&own).cancel(id, "No salió el camión", "Ana");
        };
        EXPECT_EQ(sorted(raceOnRegisters(db(), {cancel, cancel})),
                  (QStringList{"", "Sólo se puede cancelar lo que todavía va en camino."}))
            << "round " << round;
        // A cancel books its return as a transfer_in move. Sending 7 leaves 93, and one cancel
        // restores 100 where two would give 107.
        EXPECT_EQ(movesOf("transfer_in"), round);
        EXPECT_EQ(stockOf(db(), "ARZ"), 100);
    }
}

TEST_P(TransferConcurrencyTest, ACancelAndAnAcknowledgementNeverBothLand) {
    const QString stillTravelling = "Sólo se puede cancelar lo que todavía va en camino.";
    for (int round = 1; round <= kRounds; ++round) {
        const TransferRow sent = sendArroz(5);
        // The receipt has no «fecha», so it is tied to the transfer by its reference alone.
        const QString receipt =
            QStringLiteral(R"({"formato":1,"tipo":"acuse","referencia":"%1",)"
                           R"("recibido":"2024-06-01T10:00:00.000","recibe":"Beto",)"
                           R"("nota":"","lineas":[{"code":"ARZ","recibido":5.0,)"
                           R"("quebrado":0.0}]})")
                .arg(sent.reference);
        // Left unsorted: position 0 is the cancel and position 1 the receipt, and which one was
        // refused must agree with the final status.
        const QStringList refusals = raceOnRegisters(
            db(),
            {[&](AppDb& own) { TransferRepository(&own).cancel(sent.id, "Se perdió", "Ana"); },
             [&](AppDb& own) { TransferRepository(&own).importReceipt(receipt); }});
        const TransferRow row = *TransferRepository().byId(sent.id);
        SCOPED_TRACE("round " + std::to_string(round) + ", ended " + row.status.toStdString());
        if (row.isCancelled()) {
            EXPECT_EQ(refusals, (QStringList{"", "El traslado " + sent.reference +
                                                     " estaba cancelado: la mercadería ya volvió "
                                                     "a esta sucursal. Si sí llegó allá, hay que "
                                                     "arreglarlo a mano."}));
            EXPECT_EQ(stockOf(db(), "ARZ"), 100);
        } else {
            EXPECT_TRUE(row.isReceived());
            EXPECT_EQ(refusals, (QStringList{stillTravelling, ""}));
            EXPECT_EQ(stockOf(db(), "ARZ"), 100 - 5);
            // The 5 units really left, so stock is put back to 100 by hand for the next round's
            // figures to hold.
            db().execute("UPDATE products SET stock = 100 WHERE code = 'ARZ'");
        }
    }
}
