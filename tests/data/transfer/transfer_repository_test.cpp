/*
 * Takes transfers through dispatch, cancellation and receipt, and compares the returned rows with
 * the stock, serials, stock moves and activity log left in the database. The TEST_P suites share a
 * fixture that opens a temporary company with two products, so each test starts from the same
 * stock and builds its own transfers. Refusals are checked for their exact sentence and for an
 * unchanged database fingerprint, and a trigger that fails midway checks the rollback. The plain
 * TEST cases at the end cover row and line parsing, status labels, remembered phone numbers and
 * the list of destinations.
 */
#include "transfer_records_fixture.h"

#include "core/date_time_text.h"
#include "data/company/company_registry.h"
#include "data/models/company.h"
#include "data/models/row_fields.h"
#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

#include "support/fixed_clock.h"
#include "support/message_of.h"
#include "support/numbered_products.h"
#include "support/on_both_executors.h"
#include "support/temp_data_dir.h"

#include <gtest/gtest.h>

using namespace TransferRecords;

namespace {

// The first member gives the references their LAE prefix; the second comes back as the row's
// userName.
const TransferActor kEsquina{QStringLiteral("La Esquina"), QStringLiteral("Ana")};
// The 250 milliseconds are there on purpose: a stored date cut to whole seconds would not match
// kNowText.
const QDateTime kNow(QDate(2024, 6, 10), QTime(12, 30, 15, 250));
const QString kNowText = QStringLiteral("2024-06-10T12:30:15.250");

// A company with two products to send: Arroz (10 at cost 4) and Frijol (5 at
// cost 6).
class TransferTest : public OnBothExecutors {
protected:
    // Members are built before the constructor body runs, so company_ already exists when db() is
    // first used.
    TransferTest() {
        addProduct(db(), "ARZ", "Arroz", 10, 4);
        addProduct(db(), "FRJ", "Frijol", 5, 6);
    }

    AppDb& db() { return company_.db(); }
    // A new repository for each call, so no test can lean on state held in the object.
    TransferRepository repo() const { return TransferRepository(); }

    // Each call really lowers the stock, and later calls read what is left: the defaults followed
    // by two calls of (1, 1) leave 3 Arroz and 0.5 Frijol. Keep the sums within 10 and 5, or the
    // dispatch is refused.
    TransferRow sendToB(double arroz = 5, double frijol = 2.5, const QString& note = {}) {
        return repo().send("B", {picked(db(), "ARZ", arroz), picked(db(), "FRJ", frijol)}, note,
                           kEsquina);
    }

    // The refusal `action` raised, checking that it wrote nothing.
    QString refusalOf(const std::function<void()>& action) {
        // Apart from the refused call, `action` may only read. Anything else it wrote would change
        // the fingerprint and fail the check for the wrong reason.
        const QString before = fingerprint(db());
        const QString sentence = messageOf(action);
        EXPECT_EQ(fingerprint(db()), before) << "refused with: " << sentence.toStdString();
        return sentence;
    }

    // Owned by the fixture, so each test has its own company and counts its references from 00001.
    TempCompany company_;
};

}  // namespace

class TransferReferenceTest : public TransferTest {};
class TransferSendTest : public TransferTest {};
class TransferCancelTest : public TransferTest {};
class TransferConfirmTest : public TransferTest {};
class TransferListsTest : public TransferTest {};
class TransferRollbackTest : public TransferTest {};
// TEST_P bodies run only for suites that are instantiated, so a new suite needs its own line here
// too.
INSTANTIATE_ON_BOTH_EXECUTORS(TransferReferenceTest);
INSTANTIATE_ON_BOTH_EXECUTORS(TransferSendTest);
INSTANTIATE_ON_BOTH_EXECUTORS(TransferCancelTest);
INSTANTIATE_ON_BOTH_EXECUTORS(TransferConfirmTest);
INSTANTIATE_ON_BOTH_EXECUTORS(TransferListsTest);
INSTANTIATE_ON_BOTH_EXECUTORS(TransferRollbackTest);

// --- References ---

TEST_P(TransferReferenceTest, TakesThreeLettersOfTheCompanyName) {
    struct Case {
        QString company;
        QString reference;
    };
    // The prefix is made of upper-cased letters with spaces, digits and signs skipped: "x-1 y"
    // leaves XY and is padded to XYX. Ñ is kept while Á is dropped, so "Árbol" starts at its
    // second letter. A name such as "24/7", with no letter to use, falls back to TRA.
    const Case cases[] = {
        {"La Esquina", "LAE-00001"}, {"Yo", "YOX-00001"},   {"Árbol", "RBO-00001"},
        {"Ñandú", "ÑAN-00001"},      {"24/7", "TRA-00001"}, {"", "TR-00001"},
        {"  ", "TRA-00001"},         {"ab", "ABX-00001"},   {"x-1 y", "XYX-00001"},
    };
    for (const Case& c : cases) {
        // The number comes from the rows in the table, so emptying it makes each case start again
        // at 00001. The stock is not restored, which is why a case sends only 0.01: nine cases
        // take 0.09 of the 10.
        db().execute("DELETE FROM transfers");
        const TransferRow row =
            repo().send("B", {picked(db(), "ARZ", 0.01)}, {}, {c.company, "Ana"});
        EXPECT_EQ(row.reference, c.reference) << "company «" << c.company.toStdString() << "»";
    }
}

// The cancelled dispatch still counts as one and the incoming row as none, so the next number is
// 2. Reusing the number of a cancelled transfer would give two dispatches the same reference.
TEST_P(TransferReferenceTest, CountsEveryOutgoingRowCancelledOrNotButNoIncomingOne) {
    const TransferRow first = sendToB(1, 1);
    repo().cancel(first.id, "Se quedó en bodega", "Ana");
    addIncoming(db(), "XYZ-00007", "Otra", {shipped("ARZ", "Arroz", 1)});
    EXPECT_EQ(sendToB(1, 1).reference, "LAE-00002");
    EXPECT_EQ(sendToB(1, 1).reference, "LAE-00003");
}

TEST_P(TransferReferenceTest, GrowsToSixDigitsPastFiveNines) {
    // One recursive statement makes 99,999 outgoing rows, far quicker than as many dispatches. The
    // next number is then 100000, which shows that five digits are a minimum width and not a
    // limit.
    db().execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
        "INSERT INTO transfers (reference, date, direction, status) "
        "SELECT 'OLD-' || i, '2020-01-01T00:00:00.000', 'out', 'received' FROM n");
    EXPECT_EQ(sendToB(1, 1).reference, "LAE-100000");
    EXPECT_EQ(sendToB(1, 1).reference, "LAE-100001");
}

// --- Dispatch ---

TEST_P(TransferSendTest, RefusesInOrderAndWritesNothing) {
    struct Case {
        const char* what;
        QString branch;
        double arroz;
        double frijol;
        QString sentence;
    };
    // The order is: something picked, then a branch, then the stock line by line. Cases that break
    // two rules pin that order, such as 11 Arroz with no branch, which is refused for the branch.
    // Whole quantities print bare and others with two decimals, so 10.001 reads as "10.00" beside
    // a stock of "10". In the last case exactly 10 of 10 passes and Frijol is the line refused.
    const Case cases[] = {
        {"nothing picked", "B", 0, 0, "No hay nada que mandar."},
        {"nothing picked, no branch", "  ", 0, 0, "No hay nada que mandar."},
        {"a negative quantity is not picked", "B", -1, 0, "No hay nada que mandar."},
        {"blank branch", " \t ", 1, 0, "Decí a qué sucursal va."},
        {"blank branch before too much", "", 11, 0, "Decí a qué sucursal va."},
        {"0.001 above the stock", "B", 10.001, 0,
         "De \"Arroz\" sólo hay 10 y querés mandar 10.00."},
        {"the first line over its stock", "B", 12, 6.5,
         "De \"Arroz\" sólo hay 10 y querés mandar 12."},
        {"a later line over its stock", "B", 10, 6.5,
         "De \"Frijol\" sólo hay 5 y querés mandar 6.50."},
    };
    for (const Case& c : cases) {
        // The lines are picked again inside the action. As refused calls write nothing, each case
        // still sees 10 Arroz and 5 Frijol.
        const QString sentence = refusalOf([&] {
            repo().send(c.branch, {picked(db(), "ARZ", c.arroz), picked(db(), "FRJ", c.frijol)}, {},
                        kEsquina);
        });
        EXPECT_EQ(sentence, c.sentence) << c.what;
    }
}

TEST_P(TransferSendTest, ChecksTheStockTheLineWasListedWith) {
    // The line carries the stock of 10 it was read with. The table drops to 3 afterwards, yet 10
    // units still leave, since the limit is the line's own figure, while the subtraction works on
    // the table: 3 - 10 = -7.
    TransferLine arroz = picked(db(), "ARZ", 10);
    db().execute("UPDATE products SET stock = 3 WHERE code = 'ARZ'");
    EXPECT_EQ(repo().send("B", {arroz}, {}, kEsquina).units, 10);
    EXPECT_EQ(stockOf(db(), "ARZ"), -7);

    // The opposite case: the table holds 5, but the line says 4, so 5 is refused.
    TransferLine frijol = picked(db(), "FRJ", 5);
    frijol.stock = 4;
    EXPECT_EQ(refusalOf([&] { repo().send("B", {frijol}, {}, kEsquina); }),
              "De \"Frijol\" sólo hay 4 y querés mandar 5.");
}

TEST_P(TransferSendTest, RefusesOneProductTwice) {
    // Together 1 and 2 are well within the stock of 10, so the refusal is about the repeated code
    // and not the quantity.
    EXPECT_EQ(refusalOf([&] {
                  repo().send("B", {picked(db(), "ARZ", 1), picked(db(), "ARZ", 2)}, {}, kEsquina);
              }),
              "El traslado trae dos veces el producto ARZ.");
}

TEST_P(TransferSendTest, TakesTheStockOutAndRecordsTheDispatch) {
    // Has to be in place before send(), which takes the date of the transfer from the clock.
    const FixedClock clock(kNow);
    addProduct(db(), "SAL", "Sal", 3);
    // Frijol is handed over before Arroz but the stored lines come back with Arroz first. Sal is
    // picked with 0, so it is left out: two items, no move for it and its stock still 3.
    const TransferRow row =
        repo().send("B", {picked(db(), "FRJ", 2.5), picked(db(), "SAL", 0), picked(db(), "ARZ", 5)},
                    "Urgente", kEsquina);

    EXPECT_EQ(row.reference, "LAE-00001");
    EXPECT_TRUE(row.isOut());
    EXPECT_TRUE(row.isInTransit());
    EXPECT_EQ(row.otherCompany, "B");
    EXPECT_EQ(row.items, 2);
    EXPECT_DOUBLE_EQ(row.units, 7.5);
    // The value is taken at cost and not at price: 5 * 4 + 2.5 * 6 = 35.
    EXPECT_DOUBLE_EQ(row.value, 5 * 4 + 2.5 * 6);
    EXPECT_EQ(row.userName, "Ana");
    EXPECT_EQ(row.note, "Urgente");
    EXPECT_EQ(row.date, kNow);
    // Reads the raw column as well, because row.date alone would not show the format in which the
    // date is stored.
    EXPECT_EQ(db().rawQuery("SELECT date FROM transfers").first().toText("date"), kNowText);

    const QList<TransferLine> lines = repo().itemsOf(row.id);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].code, "ARZ");
    EXPECT_EQ(lines[0].qty, 5);
    EXPECT_EQ(lines[0].cost, 4);
    // Nothing counts as received until a receipt is confirmed.
    EXPECT_EQ(lines[0].receivedQty, 0);
    EXPECT_EQ(lines[1].code, "FRJ");
    EXPECT_EQ(lines[1].qty, 2.5);

    EXPECT_EQ(stockOf(db(), "ARZ"), 5);
    EXPECT_EQ(stockOf(db(), "FRJ"), 2.5);
    EXPECT_EQ(stockOf(db(), "SAL"), 3);
    // Moves are signed: what leaves is negative, and the reference links the move to its transfer.
    EXPECT_EQ(movesOf(db(), "ARZ"), QStringList{"transfer_out|-5|Hacia B|LAE-00001"});
    EXPECT_EQ(movesOf(db(), "FRJ"), QStringList{"transfer_out|-2.5|Hacia B|LAE-00001"});
    EXPECT_TRUE(movesOf(db(), "SAL").isEmpty());
    EXPECT_EQ(transferLog(db()), QStringList{"Despachó 2 producto(s) (7.50 unidades) a B"});
}

TEST_P(TransferSendTest, KeepsTheBranchNameAsTyped) {
    // Blank names are refused elsewhere, but one with text keeps its outer spaces, hence the
    // double space after "Hacia" and after "a" below. An empty user name is accepted.
    const TransferRow row =
        repo().send(" Sucursal Centro ", {picked(db(), "ARZ", 4)}, {}, {"La Esquina", ""});
    EXPECT_EQ(row.otherCompany, " Sucursal Centro ");
    EXPECT_EQ(row.userName, "");
    EXPECT_EQ(movesOf(db(), "ARZ"),
              QStringList{"transfer_out|-4|Hacia  Sucursal Centro |LAE-00001"});
    EXPECT_EQ(transferLog(db()),
              QStringList{"Despachó 1 producto(s) (4 unidades) a  Sucursal Centro "});
}

// --- Cancellation ---

TEST_P(TransferCancelTest, RefusesInOrderAndWritesNothing) {
    // One transfer for each state that cancel() can meet. The stock allows the three dispatches: 5
    // + 1 + 1 of 10 Arroz and 2.5 + 1 + 1 of 5 Frijol.
    const qint64 travelling = sendToB().id;
    const qint64 received = sendToB(1, 1).id;
    // Set by hand because confirmReceipt() refuses an outgoing transfer, so the sender's row
    // cannot be brought to this state that way.
    db().execute("UPDATE transfers SET status = 'received' WHERE id = ?", {received});
    const qint64 cancelled = sendToB(1, 1).id;
    repo().cancel(cancelled, "No salió", "Ana");
    const qint64 incoming = addIncoming(db(), "XYZ-00001", "Otra", {shipped("ARZ", "Arroz", 1)});

    struct Case {
        qint64 id;
        QString reason;
        QString sentence;
    };
    const QString stillTravelling = "Sólo se puede cancelar lo que todavía va en camino.";
    // The checks run in the order existence, direction, status, reason. An incoming or received
    // transfer with an empty reason is refused for the earlier rule, and only the one still
    // travelling gets as far as the reason, where spaces and a line break count as blank.
    const Case cases[] = {
        {9999, "", "Ese traslado no existe."},
        {incoming, "", "Ese traslado no lo mandaste vos."},
        {incoming, "Se perdió", "Ese traslado no lo mandaste vos."},
        {received, "", stillTravelling},
        {cancelled, "Otra vez", stillTravelling},
        {travelling, " \n ", "Escribí por qué se cancela: después nadie se acuerda."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf([&] { repo().cancel(c.id, c.reason, "Ana"); }), c.sentence)
            << "transfer " << c.id;
}

TEST_P(TransferCancelTest, BringsTheStockBack) {
    const TransferRow sent = sendToB();
    // Fixed only after the dispatch, so a cancelled_at equal to kNowText can come only from
    // cancel() and not from a copy of the dispatch date.
    const FixedClock clock(kNow);
    const TransferRow row = repo().cancel(sent.id, "  El camión no salió ", "Beto");

    EXPECT_TRUE(row.isCancelled());
    // The reason is stored trimmed, and the log entry below uses the trimmed text too.
    EXPECT_EQ(row.cancelReason, "El camión no salió");
    EXPECT_EQ(db().rawQuery("SELECT cancelled_at FROM transfers WHERE id = ?", {sent.id})
                  .first()
                  .toText("cancelled_at"),
              kNowText);
    EXPECT_EQ(stockOf(db(), "ARZ"), 10);
    EXPECT_EQ(stockOf(db(), "FRJ"), 5);
    // The original move stays and a second one of the opposite sign is added under the same
    // reference, so the two sum to 0 and the history keeps both.
    EXPECT_EQ(movesOf(db(), "FRJ"),
              (QStringList{"transfer_out|-2.5|Hacia B|LAE-00001",
                           "transfer_in|2.5|Volvió: traslado cancelado|LAE-00001"}));
    EXPECT_EQ(transferLog(db()).last(), "Canceló el traslado LAE-00001: El camión no salió");
}

// --- Confirmation ---

TEST_P(TransferConfirmTest, RefusesInOrderAndWritesNothing) {
    const qint64 outgoing = sendToB().id;
    // ZAP and NUEVO are not products of this company, and the lines are added with Zapote first,
    // so an error reported in insertion order would differ from one reported in name order.
    const qint64 incoming = addIncoming(
        db(), "LAE-00009", "Centro",
        {shipped("ZAP", "Zapote", 3), shipped("ARZ", "Arroz", 5), shipped("NUEVO", "Maní", 2)});
    const qint64 received = addIncoming(db(), "LAE-00010", "Centro", {shipped("ARZ", "Arroz", 1)});
    // The status is enough here: the refusal depends on the transfer's state, and no receipt has
    // to have taken place.
    db().execute("UPDATE transfers SET status = 'received' WHERE id = ?", {received});
    const qint64 cancelled = addIncoming(db(), "LAE-00011", "Centro", {shipped("ARZ", "Arroz", 1)});
    db().execute("UPDATE transfers SET status = 'cancelled' WHERE id = ?", {cancelled});

    using Map = QHash<QString, double>;
    struct Case {
        const char* what;
        qint64 id;
        Map received;
        Map damaged;
        QString sentence;
    };
    // Quantities that match what left, so the negative damaged figure is the only thing wrong in
    // the case that uses them.
    const Map whole{{"ZAP", 3}, {"ARZ", 5}, {"NUEVO", 2}};
    // Unknown, outgoing and finished transfers are refused before any quantity is looked at. Then
    // each line is checked: no negatives, not more received than sent, not more broken than
    // arrived. 5.001 is too much for 5 although it prints as "5.00". A code left out of the map
    // counts as 0, so listing only ZAP is no error in itself. In the last case three lines are
    // wrong and Arroz, first by name, is the one reported.
    const Case cases[] = {
        {"unknown", 9999, {}, {}, "Ese traslado no existe."},
        {"outgoing",
         outgoing,
         {},
         {},
         "Ese traslado lo mandaste vos. Lo confirma la sucursal que lo recibe."},
        {"received", received, {}, {}, "Ese traslado ya está recibido."},
        {"cancelled", cancelled, {}, {}, "Ese traslado ya está cancelado."},
        {"negative received",
         incoming,
         {{"ZAP", -1}},
         {},
         "Las cantidades no pueden ser negativas."},
        {"negative damaged",
         incoming,
         whole,
         {{"NUEVO", -0.5}},
         "Las cantidades no pueden ser negativas."},
        {"0.001 over what left",
         incoming,
         {{"ARZ", 5.001}},
         {},
         "De \"Arroz\" salieron 5 y estás anotando 5.00 recibidos. Si llegó de más, es otro "
         "traslado."},
        {"more broken than arrived",
         incoming,
         {{"NUEVO", 1}},
         {{"NUEVO", 1.5}},
         "De \"Maní\" no puede haber más quebrado (1.50) de lo que llegó (1)."},
        {"first failure in name order",
         incoming,
         {{"ZAP", -1}, {"ARZ", 7}},
         {{"NUEVO", 3}},
         "De \"Arroz\" salieron 5 y estás anotando 7 recibidos. Si llegó de más, es otro "
         "traslado."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            refusalOf([&] { repo().confirmReceipt(c.id, c.received, c.damaged, "", "Beto"); }),
            c.sentence)
            << c.what;
    EXPECT_FALSE(stockOf(db(), "NUEVO"));
}

TEST_P(TransferConfirmTest, PutsWhatArrivedWholeIntoTheStock) {
    const FixedClock clock(kNow);
    // The ARZ line has another name and cost than the local product, and ZAP, NUEVO and ROTO are
    // unknown here, so one receipt covers products that exist and products that do not.
    const qint64 id = addIncoming(
        db(), "CEN-00004", "Centro",
        {shipped("ARZ", "Arroz de otra marca", 5, 9), shipped("FRJ", "Frijol", 2),
         shipped("ZAP", "Zapote", 3), shipped("NUEVO", "Maní", 4, 7), shipped("ROTO", "Vidrio", 1)},
        "Caja sellada");
    // 5.00005 of 5 is within the tolerance and is accepted as typed. ZAP is missing from the map,
    // so none of it arrived.
    const TransferRow row =
        repo().confirmReceipt(id, {{"ARZ", 5.00005}, {"FRJ", 2}, {"NUEVO", 3.5}, {"ROTO", 1}},
                              {{"FRJ", 2}, {"NUEVO", 0.5}, {"ROTO", 1}}, " ", "Beto");

    EXPECT_TRUE(row.isReceived());
    EXPECT_EQ(row.receivedBy, "Beto");
    EXPECT_EQ(row.receivedAt, kNowText);
    EXPECT_EQ(row.note, "Caja sellada") << "a blank note keeps the dispatch note";

    struct Expected {
        QString code;
        double received;
        double damaged;
        std::optional<double> stock;
        QStringList moves;
    };
    // The stock grows by received minus damaged. NUEVO gets 3.5 - 0.5 = 3, with the broken part in
    // the note of its move. FRJ gets 2 - 2 = 0, so no move is written and the stock stays at 5.
    // ROTO also comes to 0 and ZAP never arrived, so neither is created as a product.
    const Expected expected[] = {
        {"ARZ", 5.00005, 0, 15.00005, {"transfer_in|5.00005|Desde Centro|CEN-00004"}},
        {"FRJ", 2, 2, 5, {}},
        {"ZAP", 0, 0, std::nullopt, {}},
        {"NUEVO", 3.5, 0.5, 3, {"transfer_in|3|Desde Centro (0.50 llegó quebrado)|CEN-00004"}},
        {"ROTO", 1, 1, std::nullopt, {}},
    };
    // Keyed by code so that the check does not depend on the order in which itemsOf() returns the
    // lines.
    QHash<QString, TransferLine> lines;
    for (const TransferLine& line : repo().itemsOf(id))
        lines.insert(line.code, line);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.code.toStdString());
        EXPECT_DOUBLE_EQ(lines.value(e.code).receivedQty, e.received);
        EXPECT_DOUBLE_EQ(lines.value(e.code).damagedQty, e.damaged);
        const std::optional<double> stock = stockOf(db(), e.code);
        // An ASSERT, because *e.stock below must not be read when only one side has a value.
        ASSERT_EQ(stock.has_value(), e.stock.has_value());
        if (stock) {
            // The stock is a sum of doubles, so it is compared within a small margin rather than
            // bit for bit.
            EXPECT_NEAR(*stock, *e.stock, 1e-9);
        }
        EXPECT_EQ(movesOf(db(), e.code), e.moves);
    }
    // The difference is what never arrived: 3 of ZAP and 0.5 of NUEVO make 3.50. The broken units
    // of FRJ, NUEVO and ROTO did arrive and are not part of it.
    EXPECT_EQ(transferLog(db()),
              QStringList{"Recibió el traslado CEN-00004 con 3.50 unidad(es) de diferencia"});
}

TEST_P(TransferConfirmTest, CreatesAnUnknownProductFromTheLineAndLeavesAKnownOneAlone) {
    // Each field copied from the line differs from a plain default: price 14 comes from shipped()
    // doubling the cost, and exempt is switched on by hand.
    TransferLine mani = shipped("NUEVO", "Maní", 4, 7);
    mani.exempt = true;
    // ARZ exists at cost 4, so the 99 and the name "Arroz caro" would show up at once if a receipt
    // overwrote the local product.
    const qint64 id =
        addIncoming(db(), "CEN-00001", "Centro", {mani, shipped("ARZ", "Arroz caro", 2, 99)});
    repo().confirmReceipt(id, {{"NUEVO", 4}, {"ARZ", 2}}, {}, "", "Beto");

    const Row created = db().rawQuery("SELECT * FROM products WHERE code = 'NUEVO'").first();
    EXPECT_EQ(created.toText("name"), "Maní");
    EXPECT_EQ(created.toText("category"), "Granos");
    EXPECT_EQ(created.toText("unit"), "Libra");
    EXPECT_EQ(created.toDouble("cost"), 7);
    EXPECT_EQ(created.toDouble("price"), 14);
    EXPECT_EQ(created.toInt("exempt"), 1);
    EXPECT_EQ(created.toDouble("stock"), 4);
    EXPECT_EQ(movesOf(db(), "NUEVO"), QStringList{"transfer_in|4|Desde Centro|CEN-00001"});

    // Only the stock moves, 10 + 2 = 12; name and cost stay those of the receiving company.
    const Row kept = db().rawQuery("SELECT * FROM products WHERE code = 'ARZ'").first();
    EXPECT_EQ(kept.toText("name"), "Arroz");
    EXPECT_EQ(kept.toDouble("cost"), 4);
    EXPECT_EQ(kept.toDouble("stock"), 12);
    EXPECT_EQ(transferLog(db()), QStringList{"Recibió completo el traslado CEN-00001"});
}

TEST_P(TransferConfirmTest, LogsTheMissingUnitsButNotTheBrokenOnes) {
    struct Case {
        double received;
        double damaged;
        QString note;
        QString log;
        QString rowNote;
    };
    // Only units that did not arrive make a difference: 5 received with 2 broken is still
    // complete, while 4 received is 1 short whatever broke. 4.99995 is within the tolerance and
    // counts as complete. A note typed at the receipt is trimmed and replaces "Despacho"; an empty
    // one leaves it.
    const Case cases[] = {
        {5, 0, "", "Recibió completo el traslado CEN-00001", "Despacho"},
        {5, 2, "  La caja venía abierta ", "Recibió completo el traslado CEN-00001",
         "La caja venía abierta"},
        {4, 1, "Faltó uno", "Recibió el traslado CEN-00001 con 1 unidad(es) de diferencia",
         "Faltó uno"},
        {4.99995, 0, "", "Recibió completo el traslado CEN-00001", "Despacho"},
        {0, 0, "", "Recibió el traslado CEN-00001 con 5 unidad(es) de diferencia", "Despacho"},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that the log can be compared as a list of exactly one entry.
        db().execute("DELETE FROM activity_log");
        const qint64 id =
            addIncoming(db(), "CEN-00001", "Centro", {shipped("ARZ", "Arroz", 5)}, "Despacho");
        const TransferRow row =
            repo().confirmReceipt(id, {{"ARZ", c.received}}, {{"ARZ", c.damaged}}, c.note, "Beto");
        EXPECT_EQ(transferLog(db()), QStringList{c.log}) << c.received << " / " << c.damaged;
        EXPECT_EQ(row.note, c.rowNote);
    }
}

TEST_P(TransferConfirmTest, ASecondConfirmationIsRefused) {
    const qint64 id = addIncoming(db(), "CEN-00001", "Centro", {shipped("ARZ", "Arroz", 5)});
    repo().confirmReceipt(id, {{"ARZ", 5}}, {}, "", "Beto");
    EXPECT_EQ(refusalOf([&] {
                  repo().confirmReceipt(id, {{"ARZ", 5}}, {}, "", "Beto");
              }),
              "Ese traslado ya está recibido.");
    // 10 + 5 once; a second receipt that went through would have made it 20.
    EXPECT_EQ(stockOf(db(), "ARZ"), 15);
}

// Phones kept by serial number: 1 in stock (TEL-OLD) and 3 on the way.
class TransferSerialsTest : public TransferTest {
protected:
    // The base constructor has already added ARZ and FRJ, so Arroz can travel beside the phones as
    // a product without serials.
    TransferSerialsTest() {
        addProduct(db(), "TEL", "Galaxy A15", 1, 3000);
        db().execute("UPDATE products SET has_serials = 1 WHERE code = 'TEL'");
        // Entered without note, cost or product_id, which is why it is listed as "TEL-OLD||0" and
        // why the join on product_id further down does not find it.
        db().insert("serials", {{"code", "TEL"}, {"serial", "TEL-OLD"}, {"status", "stock"}});
        incoming_ =
            addIncoming(db(), "CEN-00003", "Centro",
                        {shipped("TEL", "Galaxy A15", 3, 3100), shipped("ARZ", "Arroz", 2)});
    }
    // "serial|note|cost" of the phones in stock, oldest first.
    QStringList phonesInStock() {
        QStringList phones;
        for (const Row& row : db().rawQuery("SELECT serial, note, cost FROM serials "
                                            "WHERE code = 'TEL' AND status = 'stock' ORDER BY id"))
            phones << row.toText("serial") + "|" + row.toText("note") + "|" +
                          QString::number(row.toDouble("cost"));
        return phones;
    }
    qint64 incoming_ = 0;
};
INSTANTIATE_ON_BOTH_EXECUTORS(TransferSerialsTest);

TEST_P(TransferSerialsTest, WhatArrivedWholeEntersWithOneSerialPerUnit) {
    // 3 arrive and 1 is broken, so two numbers are due. They are stored in upper case without
    // inner spaces, "imei 1" as IMEI1, at the line's cost of 3100 and not the product's 3000.
    // Arroz needs none.
    repo().confirmReceipt(incoming_, {{"TEL", 3}, {"ARZ", 2}}, {{"TEL", 1}}, "", "Beto",
                          {{"TEL", {"imei 1", "IMEI2"}}});
    EXPECT_EQ(phonesInStock(),
              (QStringList{"TEL-OLD||0", "IMEI1|Traslado CEN-00003 desde Centro|3100",
                           "IMEI2|Traslado CEN-00003 desde Centro|3100"}));
    // 1 + 3 - 1 = 3, the same as the number of phones listed above.
    EXPECT_EQ(stockOf(db(), "TEL"), 3) << "the stock and the counter's serials agree";
    EXPECT_EQ(countOf(db(), "serials"), 3);
    // Two and not three: the join finds the numbers that came with the receipt, while TEL-OLD has
    // no product_id.
    EXPECT_EQ(RowFields::firstInteger(db().rawQuery(
                  "SELECT COUNT(*) FROM serials s JOIN products p ON p.id = s.product_id WHERE "
                  "p.code = 'TEL'")),
              2)
        << "the arrived numbers name their product";
}

TEST_P(TransferSerialsTest, WrongSerialsAreRefusedAndLeaveEverythingAsItWas) {
    struct Case {
        const char* what;
        QHash<QString, double> damaged;
        QHash<QString, QStringList> serials;
        QString sentence;
    };
    // The count due is received minus damaged, so three numbers are one too many when a phone is
    // broken. Blank entries are dropped before counting: four entries hold only two numbers.
    // Spelling is evened out before comparing, so "a 1" repeats A1 and "tel-old" is the TEL-OLD
    // already in stock. Those last two cases give three numbers each to get past the count.
    const QList<Case> cases{
        {"none",
         {},
         {},
         "Galaxy A15: entran 3 unidad(es) y hay 0 número(s) de serie. Tiene que "
         "haber uno por cada una."},
        {"one for the broken unit too",
         {{"TEL", 1}},
         {{"TEL", {"A1", "A2", "A3"}}},
         "Galaxy A15: entran 2 unidad(es) y hay 3 número(s) de serie. Tiene que haber uno por "
         "cada una."},
        {"blanks",
         {},
         {{"TEL", {"A1", "  ", "A2", ""}}},
         "Galaxy A15: entran 3 unidad(es) y hay 2 número(s) de serie. Tiene que haber uno por "
         "cada una."},
        {"one twice",
         {},
         {{"TEL", {"A1", "A2", "a 1"}}},
         "El número A1 está dos veces en este mismo traslado (en Galaxy A15)."},
        {"already in stock",
         {},
         {{"TEL", {"A1", "tel-old", "A3"}}},
         "Este número ya estaba cargado: TEL-OLD."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf([&] {
                      // Arroz is in order on the same receipt, so the unchanged fingerprint also
                      // shows that its 2 units were not added on their own.
                      repo().confirmReceipt(incoming_, {{"TEL", 3}, {"ARZ", 2}}, c.damaged, "",
                                            "Beto", c.serials);
                  }),
                  c.sentence)
            << c.what;
    EXPECT_TRUE(repo().byId(incoming_)->isInTransit());
    EXPECT_EQ(phonesInStock(), QStringList{"TEL-OLD||0"});
}

// --- A failure inside the transaction ---

TEST_P(TransferRollbackTest, LeavesNoRowLineMoveOrLogBehind) {
    // Dispatched before the trigger exists; afterwards its Frijol move would fail and there would
    // be nothing to cancel.
    const qint64 travelling = sendToB().id;
    const qint64 incoming = addIncoming(db(), "CEN-00001", "Centro",
                                        {shipped("NUEVO", "Maní", 2), shipped("FRJ", "Frijol", 1)});
    // The stock move of Frijol, the last line of each operation, fails.
    db().execute(
        "CREATE TRIGGER fail_frijol BEFORE INSERT ON stock_moves "
        "WHEN NEW.code = 'FRJ' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");

    struct Case {
        const char* what;
        std::function<void()> action;
    };
    // Each action is valid in itself, so the trigger is what stops it: the first dispatch leaves 5
    // Arroz and 2.5 Frijol, enough for the 1 and 1 sent here. The rollback puts the database back,
    // so the cases do not disturb one another.
    const Case cases[] = {
        {"send", [&] { sendToB(1, 1); }},
        {"cancel", [&] { repo().cancel(travelling, "No salió", "Ana"); }},
        {"confirm",
         [&] {
             repo().confirmReceipt(incoming, {{"NUEVO", 2}, {"FRJ", 1}}, {}, "", "Beto");
         }},
    };
    for (const Case& c : cases) {
        const QString before = fingerprint(db());
        // The kind of exception is left open; the fingerprint below is what shows that nothing
        // stayed behind.
        EXPECT_ANY_THROW(c.action()) << c.what;
        EXPECT_EQ(fingerprint(db()), before) << c.what;
    }
    EXPECT_FALSE(stockOf(db(), "NUEVO")) << "the product made for the receipt is rolled back";
}

// --- Lists ---

TEST_P(TransferListsTest, HistoryKeepsTheNewest200) {
    // The rows share one date, so only the order of insertion can tell which is newest. Of 205
    // rows the 200 newest run from R-205 down to R-6, with both directions mixed in.
    db().execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 205) "
        "INSERT INTO transfers (reference, date, direction) "
        "SELECT 'R-' || i, '2024-01-01T00:00:00.000', CASE i % 2 WHEN 0 THEN 'in' ELSE 'out' END "
        "FROM n");
    const QList<TransferRow> history = repo().history();
    ASSERT_EQ(history.size(), 200);
    EXPECT_EQ(history.first().reference, "R-205");
    EXPECT_EQ(history.last().reference, "R-6");
}

TEST_P(TransferListsTest, InTransitListsBothDirectionsOldestFirst) {
    // Writes rows directly so that each can have a date and status of its own, which a dispatch
    // would not allow.
    const auto add = [&](const QString& reference, const QString& direction, const QString& status,
                         const QString& date) {
        db().rawInsert(
            "INSERT INTO transfers (reference, date, direction, status) "
            "VALUES (?, ?, ?, ?)",
            {reference, date, direction, status});
    };
    // Added out of date order, so a list in order of insertion would fail. The finished ones have
    // the earliest dates and would come first if the status were not filtered.
    add("OUT-NEW", "out", "sent", "2024-05-03T08:00:00.000");
    add("IN-OLD", "in", "sent", "2024-05-01T08:00:00.000");
    add("OUT-DONE", "out", "received", "2024-04-01T08:00:00.000");
    add("IN-DONE", "in", "received", "2024-04-01T08:00:00.000");
    add("OUT-BACK", "out", "cancelled", "2024-04-01T08:00:00.000");
    add("OUT-MID", "out", "sent", "2024-05-02T08:00:00.000");
    QStringList references;
    for (const TransferRow& row : repo().inTransit())
        references << row.reference;
    EXPECT_EQ(references, (QStringList{"IN-OLD", "OUT-MID", "OUT-NEW"}));
}

TEST_P(TransferListsTest, ByReferenceMatchesTheExactReferenceAndDirection) {
    const TransferRow out = sendToB(1, 1);
    // Shares its reference with the dispatch, as when both ends of a transfer are looked up in one
    // table, so the direction has to tell them apart.
    const qint64 in = addIncoming(db(), out.reference, "Centro", {shipped("ARZ", "Arroz", 1)});
    addIncoming(db(), out.reference, "Otra", {shipped("ARZ", "Arroz", 1)});

    EXPECT_EQ(repo().byReference("LAE-00001", "out")->id, out.id);
    EXPECT_EQ(repo().byReference("LAE-00001", "in")->id, in) << "the first of two";
    // Another case, a shortened number and a status given as direction all find nothing.
    EXPECT_FALSE(repo().byReference("lae-00001", "out"));
    EXPECT_FALSE(repo().byReference("LAE-0000", "out"));
    EXPECT_FALSE(repo().byReference("LAE-00001", "sent"));
    EXPECT_EQ(repo().byId(in)->otherCompany, "Centro");
    EXPECT_FALSE(repo().byId(in + 100));
}

TEST_P(TransferListsTest, AvailableFindsProductsWithStockTakingTheTextLiterally) {
    // Two pairs for the LIKE wildcards: if % or _ were taken as patterns, "50%" would also find
    // "Descuento 50 x" and "a_b" would also find "Tapa axb".
    addProduct(db(), "D50", "Descuento 50%", 1);
    addProduct(db(), "D5X", "Descuento 50 x", 1);
    addProduct(db(), "AB", "Tapa a_b", 1);
    addProduct(db(), "AXB", "Tapa axb", 1);
    // Both names contain "arroz", so the search for it shows that stock of 0 or less keeps a
    // product out.
    addProduct(db(), "GONE", "Arroz agotado", 0);
    addProduct(db(), "OWED", "Arroz debido", -2);
    addProduct(db(), "MAR-77", "Aceite", 2, 4, 10, "Marisol");

    struct Case {
        QString search;
        QStringList names;
    };
    // The text is trimmed, ignores case and is looked for in name, code and brand: "mar-7" finds
    // Aceite by its code and "marisol" by its brand. An empty search lists the seven products with
    // stock, by name.
    const Case cases[] = {
        {"",
         {"Aceite", "Arroz", "Descuento 50 x", "Descuento 50%", "Frijol", "Tapa a_b", "Tapa axb"}},
        {"50%", {"Descuento 50%"}},
        {"%", {"Descuento 50%"}},
        {"a_b", {"Tapa a_b"}},
        {"_", {"Tapa a_b"}},
        {"  arroz ", {"Arroz"}},
        {"mar-7", {"Aceite"}},
        {"marisol", {"Aceite"}},
        {"nada así", {}},
    };
    for (const Case& c : cases) {
        QStringList names;
        for (const TransferLine& line : repo().available(c.search))
            names << line.name;
        EXPECT_EQ(names, c.names) << "search «" << c.search.toStdString() << "»";
    }
    const TransferLine frijol = repo().available("Frijol").first();
    EXPECT_EQ(frijol.code, "FRJ");
    EXPECT_EQ(frijol.stock, 5);
    EXPECT_EQ(frijol.cost, 6);
    // Offered lines start with nothing picked, and send() leaves out lines still at 0.
    EXPECT_EQ(frijol.qty, 0);
}

TEST_P(TransferListsTest, AvailableStopsAt300) {
    // 350 is well past the limit, so the list has to be cut.
    addNumberedProducts(db(), 350, 1, 0);
    EXPECT_EQ(repo().available("").size(), 300);
}

// --- Rows, lines and remembered numbers ---

TEST(TransferRowTest, CountsWholeDaysOnlyWhileInTransit) {
    const FixedClock clock(QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
    struct Case {
        QString status;
        qint64 secondsAgo;
        qint64 days;
    };
    constexpr qint64 kHour = 3600;
    // Days are counted in full 24 hours: 3 * 24 + 23 hours is still 3, one second short of a day
    // is 0 and exactly 24 hours is 1. A finished transfer gives 0 however old it is.
    const Case cases[] = {
        {"sent", (3 * 24 + 23) * kHour, 3},
        {"sent", 23 * kHour + 3599, 0},
        {"sent", 24 * kHour, 1},
        {"received", 10 * 24 * kHour, 0},
        {"cancelled", 10 * 24 * kHour, 0},
    };
    for (const Case& c : cases) {
        const TransferRow row = TransferRow::fromMap(
            {{"id", 1},
             {"status", c.status},
             {"date", DateTimeText::isoLocal(clock.now().addSecs(-c.secondsAgo))}});
        EXPECT_EQ(row.daysInTransit(), c.days) << c.status.toStdString() << " " << c.secondsAgo;
    }
}

TEST(TransferRowTest, FillsWhatTheRowLacks) {
    // An unreadable date such as "ayer" becomes the current time, which can be compared exactly
    // only while the clock stands still.
    const FixedClock clock(QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
    const TransferRow bare = TransferRow::fromMap({{"id", 7}, {"date", "ayer"}});
    EXPECT_EQ(bare.id, 7);
    EXPECT_EQ(bare.reference, "");
    EXPECT_EQ(bare.date, clock.now());
    EXPECT_EQ(bare.direction, "out");
    // A row without a status counts as received, so it does not turn up as something still on its
    // way.
    EXPECT_EQ(bare.status, "received");
    EXPECT_EQ(bare.items, 0);
    EXPECT_EQ(bare.units, 0);
    EXPECT_TRUE(bare.isReceived());
    EXPECT_TRUE(bare.isOut());

    // The numbers come as either integer or double, and a null value reads as 0.
    const TransferRow numbers = TransferRow::fromMap({{"id", 8},
                                                      {"items", 2.0},
                                                      {"units", 3},
                                                      {"value", QVariant()},
                                                      {"direction", "in"},
                                                      {"date", "2024-06-01T08:30:00.000"}});
    EXPECT_EQ(numbers.items, 2);
    EXPECT_EQ(numbers.units, 3);
    EXPECT_EQ(numbers.value, 0);
    EXPECT_FALSE(numbers.isOut());
    EXPECT_EQ(numbers.date, QDateTime(QDate(2024, 6, 1), QTime(8, 30)));
}

TEST(TransferRowTest, LabelsEachStatus) {
    // A status without a label of its own is shown as it is stored, so an unexpected one stays
    // visible.
    const std::pair<QString, QString> cases[] = {{"sent", "En camino"},
                                                 {"received", "Recibido"},
                                                 {"cancelled", "Cancelado"},
                                                 {"perdido", "perdido"},
                                                 {"", ""}};
    for (const auto& [status, label] : cases)
        EXPECT_EQ(transferStatusLabel(status), label);
}

TEST(TransferLineTest, ReadsAStoredLineWithItsDefaults) {
    const TransferLine bare = TransferLine::fromMap({{"code", "A"}, {"qty", 2}});
    EXPECT_EQ(bare.category, "General");
    EXPECT_EQ(bare.unit, "Unidad");
    EXPECT_FALSE(bare.exempt);
    EXPECT_EQ(bare.qty, 2);
    EXPECT_EQ(bare.receivedQty, 0);
    EXPECT_EQ(bare.stock, 0);

    // Only a stored 1 means exempt; 2 does not, unlike a plain conversion to bool.
    const std::pair<int, bool> flags[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& [stored, exempt] : flags)
        EXPECT_EQ(TransferLine::fromMap({{"exempt", stored}}).exempt, exempt) << stored;
}

TEST(TransferLineTest, TellsADifferenceBeyondTheTolerance) {
    struct Case {
        double received;
        double damaged;
        bool differs;
    };
    // The tolerance lies between 0.00009, which passes, and 0.0002, which does not, in both
    // directions. Broken units count here even when all 5 arrived, unlike in the log entry of a
    // receipt.
    const Case cases[] = {
        {5, 0, false},     {5.00009, 0, false}, {4.99991, 0, false}, {5.0002, 0, true},
        {4.9998, 0, true}, {5, 0.01, true},     {0, 0, true},
    };
    for (const Case& c : cases) {
        TransferLine line;
        line.qty = 5;
        line.receivedQty = c.received;
        line.damagedQty = c.damaged;
        EXPECT_EQ(line.hasDifference(), c.differs) << c.received << " / " << c.damaged;
    }
}

TEST(TransferPhoneTest, RemembersOneNumberPerBranchWhateverItsSpelling) {
    TempCompany company;
    const TransferRepository repo;
    EXPECT_EQ(repo.phoneOf("Sucursal Centro"), "");
    // QString compares a null string equal to an empty one, so the check above cannot tell them
    // apart and this one is needed.
    EXPECT_FALSE(repo.phoneOf("Sucursal Centro").isNull());

    repo.setPhoneOf(" Sucursal CENTRO ", " 9988-7766 ");
    EXPECT_EQ(repo.phoneOf("sucursal centro"), "9988-7766");
    EXPECT_EQ(repo.phoneOf("SUCURSAL CENTRO  "), "9988-7766");
    // Pins the key as stored: the branch name trimmed and in lower case after a fixed prefix. With
    // another form of the key, numbers already saved would no longer be found.
    EXPECT_EQ(AppMeta::get(company.db(), "transfer_phone_sucursal centro"), "9988-7766");
    EXPECT_EQ(repo.phoneOf("Sucursal Norte"), "");

    // A second number for the same branch replaces the first, however the name is spelled.
    repo.setPhoneOf("sucursal centro", "3311-2200");
    EXPECT_EQ(repo.phoneOf(" Sucursal CENTRO "), "3311-2200");
}

TEST(TransferDestinationsTest, OffersEveryOtherRegisteredCompanyInRegistryOrder) {
    const TempDataDir data;
    // The registry is shared by the whole program, so it is unloaded before load() to start from
    // the temporary directory.
    CompanyRegistry::unload();
    CompanyRegistry::load();
    const Company norte = CompanyRegistry::create("Sucursal Norte");
    const Company sur = CompanyRegistry::create("Sucursal Sur");
    // The registry already has a company before the two made here; its id is read, since the test
    // does not choose it.
    const QString first = CompanyRegistry::all().first().id;

    const std::pair<QString, QStringList> cases[] = {
        {norte.id, {first, sur.id}},
        {sur.id, {first, norte.id}},
        {first, {norte.id, sur.id}},
    };
    for (const auto& [open, others] : cases) {
        // destinations() is static and takes no company, so the one to leave out is set as current
        // first.
        CompanyRegistry::setCurrent(*CompanyRegistry::byId(open));
        QStringList ids;
        for (const Company& company : TransferRepository::destinations())
            ids << company.id;
        EXPECT_EQ(ids, others) << "open: " << open.toStdString();
    }
    // Done while the temporary directory still exists, so later tests do not meet these companies.
    CompanyRegistry::unload();
}
