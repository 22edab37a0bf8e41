/*
 * Checks how goods sent between two branches, A and B, cross from one database to the other and
 * back as text documents. A shipment goes out through send and exportDocument and enters the other
 * side through importDocument or deliverLocally; the reply is confirmReceipt, then exportReceipt,
 * then importReceipt at the sender. Refusals are compared by their exact sentence, mostly through
 * refusalOf, which also fingerprints both databases to show that nothing was written. Order
 * matters twice: a receipt can be exported only after it is confirmed, and whether B's file is
 * open has to be asked before anything reaches B again. The LAN test builds its own branches; the
 * others share a fixture and run once per executor.
 */
#include "two_branches_fixture.h"

#include "core/whatsapp_messages.h"
#include "data/stock/transfer_document.h"
#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"
#include "db/db_error.h"
#include "support/fixed_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

using Json = nlohmann::ordered_json;

// The user names travel inside the documents: "Beto" is expected later as the userName of a
// shipment imported at A and as the receivedBy of a receipt.
const TransferActor kAtA{TwoBranches::kA, "Ana"};
const TransferActor kAtB{TwoBranches::kB, "Beto"};

// The files of this process's open descriptors.
QStringList openFiles() {
    QStringList files;
    // On Linux each entry here is a symlink to what the descriptor has open. QDir::System also
    // lists the entries whose target is not a regular file, such as sockets and pipes.
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : descriptors.entryInfoList(QDir::Files | QDir::System))
        files << fd.symLinkTarget();
    return files;
}

// Compares by prefix, so a companion file named after the database plus a suffix, such as a
// journal, counts as open too. The file has to exist: canonicalFilePath() gives an empty string
// for a missing one, and every path starts with that.
bool isOpenHere(const QString& file) {
    const QString canonical = QFileInfo(file).canonicalFilePath();
    for (const QString& open : openFiles())
        if (open.startsWith(canonical))
            return true;
    return false;
}

// Parses, lets the caller change the tree and writes it back without indentation, so the spacing
// differs from the exported text even where the edit touches little. The ordered Json keeps the
// keys in their sequence. The input must be valid JSON, since parse throws otherwise.
QString edited(const QString& document, const std::function<void(Json&)>& edit) {
    Json json = Json::parse(document.toStdString());
    edit(json);
    return QString::fromStdString(json.dump());
}

// What only a movement of goods or a logged action changes: each product's
// stock, the stock moves and the activity log.
QStringList stockAndLog(AppExec& exec) {
    QStringList rows;
    // In a UNION ALL the first SELECT names the columns, so "code" and "figure" also hold for the
    // moves and the log, whose rows come out as description:id. There is no ORDER BY; the lists
    // are meant for comparing two readings of the same database.
    for (const Row& row : exec.rawQuery("SELECT code, stock AS figure FROM products UNION ALL "
                                        "SELECT code, qty FROM stock_moves UNION ALL "
                                        "SELECT description, id FROM activity_log"))
        rows << row.toText("code") + ':' + QString::number(row.toDouble("figure"));
    return rows;
}

// A and B with goods to send each other. A is the company open in the holder:
// on its file, or as a LAN register of its principal.
class TransferImport : public OnBothExecutors {
protected:
    // Both branches get the same two codes, so either can be the sender. The costs, 120 and 35.5,
    // are the ones the value of a shipment is worked out from later. The casts give the braced
    // list one element type, which the loop needs.
    TransferImport() {
        for (AppExec* branch :
             {static_cast<AppExec*>(&branches.a()), static_cast<AppExec*>(&branches.b())}) {
            addProduct(*branch, "NAN-1", "Ñandú", 10, 120, 180, true);
            addProduct(*branch, "TUB-12", "Tubo 1/2\"", 6, 35.5, 52.25);
        }
    }

    // Without an argument the repository works on whatever company is open in the holder, which is
    // how the same test body runs on both executors. B is passed explicitly. A new repository is
    // built per call, so atB() asks branches.b() again after a closeB().
    TransferRepository atA() const { return TransferRepository(); }
    TransferRepository atB() { return TransferRepository(&branches.b()); }

    // Five rheas and two and a half metres of pipe leave `from` for `to`.
    TransferRow dispatch(const TransferRepository& from, const QString& to,
                         const TransferActor& actor) {
        // Takes whatever the sender has available and sets the quantities: 5 for NAN-1 and 2.5 for
        // any other code. With the two seeded products that makes 2 items and 7.5 units, the
        // figures the tests expect.
        QList<TransferLine> lines = from.available({});
        for (TransferLine& line : lines)
            line.qty = line.code == "NAN-1" ? 5 : 2.5;
        return from.send(to, lines, "Con cuidado", actor);
    }

    // A's dispatch to B as B holds it, once recorded.
    struct AtBoth {
        // The two ids belong to different databases: out.id goes with atA() and in.id with atB().
        // What the rows share is the reference.
        TransferRow out;
        TransferRow in;
    };
    AtBoth dispatchFromAToB() {
        const TransferRow out = dispatch(atA(), TwoBranches::kB, kAtA);
        // The document is the sole link between the two repositories here: A writes it under its
        // own company name and B reads it as text. A's row stays in transit, as nothing is
        // reported back yet.
        const TransferRow in = atB().importDocument(atA().exportDocument(out.id, TwoBranches::kA));
        return {out, in};
    }

    // What B confirms of A's dispatch: 4 rheas of 5, the pipe whole but half
    // a metre of it broken; its acknowledgement in the given layout.
    QString receiptFromB(const AtBoth& transfer, bool compact = false) {
        // Confirming has to come first, because exportReceipt refuses a transfer whose arrival is
        // not confirmed. Of 5 rheas 4 arrive, so 1 is missing; of 2.5 metres of pipe all arrive
        // and 0.5 is broken. Once this has run, a test can call exportReceipt again for the other
        // layout.
        atB().confirmReceipt(transfer.in.id, {{"NAN-1", 4}, {"TUB-12", 2.5}}, {{"TUB-12", 0.5}}, "",
                             kAtB.userName);
        return atB().exportReceipt(transfer.in.id, compact);
    }

    // Comparable as a whole, for tests that take their own before and after. refusalOf compares a
    // and b separately, so that a failure tells which branch changed.
    struct Fingerprints {
        QString a;
        QString b;
        bool operator==(const Fingerprints&) const = default;
    };
    Fingerprints both() { return {fingerprint(branches.a()), fingerprint(branches.b())}; }

    // The refusal's sentence, with both branches checked to be as before.
    QString refusalOf(const std::function<void()>& action) {
        // The first fingerprints must be taken before the action runs and the second after it,
        // with both databases reachable at each point. The checks are EXPECT because gtest's
        // ASSERT macros cannot be used in a function that returns a value.
        const Fingerprints before = both();
        const QString sentence = messageOf(action);
        const Fingerprints after = both();
        EXPECT_EQ(after.a, before.a);
        EXPECT_EQ(after.b, before.b);
        return sentence;
    }

    // Built before the constructor body, which already needs both executors to add the products.
    // gtest makes a new fixture object for each test, so no test sees the transfers of another.
    TwoBranches branches;
};
// gtest runs a TEST_P only once its suite is instantiated; this line supplies the executors.
INSTANTIATE_ON_BOTH_EXECUTORS(TransferImport);

// One row of a refusal table: what labels the case in a failure message, text is the document
// handed to the import, and sentence is compared whole, not by fragment.
struct Refusal {
    const char* what;
    QString text;
    QString sentence;
};

// Starts from a valid shipment from B to A and spoils one thing per case, so the sentence can be
// put down to that one change. All cases run against the same database, which works because a
// refused document leaves nothing behind: had one been recorded, later cases would answer that the
// transfer is already there.
TEST_P(TransferImport, ATamperedOrForeignShipmentIsRefusedAndWritesNothing) {
    const TransferRow fromB = dispatch(atB(), TwoBranches::kA, kAtB);
    const QString document = atB().exportDocument(fromB.id, TwoBranches::kB);
    const QString damaged = "El archivo del traslado está dañado: ";
    // B's lines by name: the pipe first, then the rhea.
    const auto withFirstLine = [&](const std::function<void(Json&)>& edit) {
        return edited(document, [&](Json& d) { edit(d["lineas"][0]); });
    };
    // The cases go from text that is not a transfer at all, through the wrong kind or format, to
    // single bad fields. The last but one replaces raw text instead of using edited(): 1e400 does
    // not fit a double, so the parser itself rejects it and the sentence is the one for text that
    // is not JSON.
    const QList<Refusal> refusals{
        {"not JSON", "hola", "Ese archivo no es un traslado de Tavrin."},
        {"not an object", "[\"envio\"]", "Ese archivo no es un traslado de Tavrin."},
        {"cut in half", document.left(document.size() / 2),
         "Ese archivo no es un traslado de Tavrin."},
        {"an acknowledgement", edited(document, [](Json& d) { d["tipo"] = "acuse"; }),
         "Ese archivo es un acuse de recibo, no un envío. Importalo desde el traslado que vos "
         "mandaste."},
        {"another kind", edited(document, [](Json& d) { d["tipo"] = "inventario"; }),
         "Ese archivo no es un envío de traslado."},
        {"format 2", edited(document, [](Json& d) { d["formato"] = 2; }),
         "Ese archivo viene de una versión más nueva de Tavrin. Actualizá este equipo para poder "
         "leerlo."},
        {"format as text", edited(document, [](Json& d) { d["formato"] = "1"; }),
         damaged + "«formato» no es un número."},
        {"no reference", edited(document, [](Json& d) { d.erase("referencia"); }),
         "El archivo no trae el número del traslado."},
        {"no lines", edited(document, [](Json& d) { d.erase("lineas"); }),
         "El traslado viene vacío."},
        {"every quantity 0 or below",
         edited(document,
                [](Json& d) {
                    // With quantities of 0 and -3 no line is left to receive, so the answer is the
                    // one for an empty shipment, the same as when the lines are absent, and not
                    // the one for a damaged file.
                    d["lineas"][0]["qty"] = 0;
                    d["lineas"][1]["qty"] = -3;
                }),
         "El traslado viene vacío."},
        {"qty as text", withFirstLine([](Json& l) { l["qty"] = "5"; }),
         damaged + "«qty» no es un número."},
        {"a line that is a number", edited(document, [](Json& d) { d["lineas"].push_back(3); }),
         damaged + "una de sus líneas no es un producto."},
        {"a blank code", withFirstLine([](Json& l) { l["code"] = " "; }),
         "El traslado trae un producto sin código."},
        {"one code twice",
         edited(document, [](Json& d) { d["lineas"][1]["code"] = d["lineas"][0]["code"]; }),
         "El traslado trae dos veces el producto TUB-12."},
        {"qty 1e400", QString(document).replace("\"qty\": 5.0", "\"qty\": 1e400"),
         "Ese archivo no es un traslado de Tavrin."},
        {"a negative cost", withFirstLine([](Json& l) { l["cost"] = -120.0; }),
         damaged + "«cost» no puede ser negativo."},
    };
    // Guards the 1e400 case. If the exporter wrote the quantity with other spacing or digits,
    // replace() would change nothing and that case would hand over a valid shipment.
    ASSERT_TRUE(document.contains("\"qty\": 5.0"));
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(refusalOf([&] { atA().importDocument(refusal.text); }), refusal.sentence);
    }
    // The reference most of the spoiled documents still carried has no incoming transfer at A.
    EXPECT_FALSE(atA().byReference(fromB.reference, TransferRow::kIn));
}

// The first import records the shipment and a second one is refused, leaving the first row and its
// two lines as they were.
TEST_P(TransferImport, AShipmentIsRecordedOncePerCompany) {
    const TransferRow fromB = dispatch(atB(), TwoBranches::kA, kAtB);
    const QString document = atB().exportDocument(fromB.id, TwoBranches::kB);
    const TransferRow recorded = atA().importDocument(document);
    const QString twice = "El traslado " + fromB.reference + " ya estaba registrado acá.";

    EXPECT_EQ(refusalOf([&] { atA().importDocument(document); }), twice);
    // Already there is said before anything else about the document.
    EXPECT_EQ(refusalOf([&] {
                  // At a branch that does not hold the transfer, a document without lines is
                  // refused as empty. Here the same damage gets the duplicate's sentence, which
                  // pins the order of the two checks.
                  atA().importDocument(edited(document, [](Json& d) { d.erase("lineas"); }));
              }),
              twice);
    EXPECT_EQ(atA().byReference(fromB.reference, TransferRow::kIn)->id, recorded.id);
    EXPECT_EQ(atA().itemsOf(recorded.id).size(), 2);
}

TEST_P(TransferImport, AShipmentDeliveredIsNotImportedAgain) {
    const TransferRow out = dispatch(atA(), TwoBranches::kB, kAtA);
    // B is closed first so that the check after the delivery is about the delivery's own
    // connection. If the fixture still held the file, isOpenHere would be true whatever
    // deliverLocally did.
    branches.closeB();
    atA().deliverLocally(out.id, branches.bOnThisPc(), TwoBranches::kA);
    // Must come before the next atB(), which needs B's file open again.
    EXPECT_FALSE(isOpenHere(branches.bPath()));

    const std::optional<TransferRow> in = atB().byReference(out.reference, TransferRow::kIn);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->status, TransferRow::kSent);
    EXPECT_EQ(in->otherCompany, TwoBranches::kA);
    EXPECT_EQ(in->units, 7.5);
    // Delivery and document are two ways in for one transfer, so the duplicate check has to cover
    // both: what deliverLocally wrote is found when the exported document arrives afterwards.
    EXPECT_EQ(
        refusalOf([&] { atB().importDocument(atA().exportDocument(out.id, TwoBranches::kA)); }),
        "El traslado " + out.reference + " ya estaba registrado acá.");
    // Delivering is not receiving. A's row stays in transit until a receipt from B is imported.
    EXPECT_EQ(atA().byId(out.id)->status, TransferRow::kSent);
}

TEST_P(TransferImport, DeliveringWhatTheBranchHoldsFailsAndLeavesItClosedAndUnchanged) {
    const AtBoth transfer = dispatchFromAToB();
    const Fingerprints before = both();
    // Shows that isOpenHere can see B's file at all. Without this, the later check that it is
    // closed could pass just because the lookup never matches.
    ASSERT_TRUE(isOpenHere(branches.bPath()));
    branches.closeB();

    // Uses messageOf and not refusalOf, since refusalOf fingerprints B before and after the action
    // and would reach its database again, spoiling the check on open files. The fingerprints are
    // therefore compared by hand, after that check. The sentence speaks of "esa sucursal", not
    // "acá", because the user is at the sender.
    EXPECT_EQ(messageOf([&] {
                  atA().deliverLocally(transfer.out.id, branches.bOnThisPc(), TwoBranches::kA);
              }),
              "El traslado " + transfer.out.reference + " ya estaba en esa sucursal.");
    EXPECT_FALSE(isOpenHere(branches.bPath()));
    EXPECT_EQ(both(), before);
}

TEST_P(TransferImport, DeliveringATransferThatIsNotThereOpensNothing) {
    const Fingerprints before = both();
    branches.closeB();
    // No transfer at A has the id 999, so the failure is about the sender's own data. B's file
    // must not be left open by it.
    EXPECT_EQ(messageOf([&] { atA().deliverLocally(999, branches.bOnThisPc(), TwoBranches::kA); }),
              "Ese traslado no existe.");
    EXPECT_FALSE(isOpenHere(branches.bPath()));
    EXPECT_EQ(both(), before);
}

// B served by its own principal PC, A on its file: the shipment travels the
// LAN protocol into B, once.
TEST(TransferDeliveryOverTheLan, TheShipmentIsRecordedAtTheRemoteBranchOnce) {
    // Outside the fixture, so nothing is seeded for it. The product is added at A alone, and B
    // must be able to record a line whose code this test never gave it.
    TwoBranches branches;
    addProduct(branches.a(), "NAN-1", "Ñandú", 10, 120, 180, true);
    QList<TransferLine> lines = TransferRepository().available({});
    // first() needs a list that is not empty, which the product just added guarantees. Its
    // quantity of 4 is the whole shipment, hence the 4 units expected at B.
    lines.first().qty = 4;
    const TransferRow out = TransferRepository().send(TwoBranches::kB, lines, {}, kAtA);
    branches.closeB();
    const Company remoteB = branches.bOverLan();

    TransferRepository().deliverLocally(out.id, remoteB, TwoBranches::kA);
    const std::optional<TransferRow> in =
        TransferRepository(&branches.b()).byReference(out.reference, TransferRow::kIn);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->status, TransferRow::kSent);
    EXPECT_EQ(in->units, 4);
    // The name is read from B's recorded line, so its accented letters must have come through the
    // LAN protocol intact.
    EXPECT_EQ(TransferRepository(&branches.b()).itemsOf(in->id).first().name, "Ñandú");

    // Taken after the first delivery: the second one has to be refused and leave B exactly as the
    // first left it, with A's row still in transit.
    const QString before = fingerprint(branches.b());
    EXPECT_EQ(
        messageOf([&] { TransferRepository().deliverLocally(out.id, remoteB, TwoBranches::kA); }),
        "El traslado " + out.reference + " ya estaba en esa sucursal.");
    EXPECT_EQ(fingerprint(branches.b()), before);
    EXPECT_EQ(TransferRepository().byId(out.id)->status, TransferRow::kSent);
}

TEST_P(TransferImport, DeliveringToAnUnreachableBranchKeepsItInTransitAndShowsNoCode) {
    const TransferRow out = dispatch(atA(), TwoBranches::kB, kAtA);
    int silentPort = 0;
    {
        // Listening without a port number lets the system pick a free one. The port is read while
        // the probe is open; when the block ends the probe closes, leaving a local port where
        // nothing is listening, so the connection fails without leaving this machine.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        silentPort = probe.serverPort();
    }
    // Starts from B's local entry and turns it into a remote one. The token is set so that the
    // test can look for it in the error shown to the user.
    Company away = branches.bOnThisPc();
    away.kind = CompanyKind::remote;
    away.host = "127.0.0.1";
    away.port = silentPort;
    away.token = "PAR-9Z7-QX4";
    const Fingerprints before = both();

    // Asks for a DbError in particular. The text is not compared whole; it is enough that there is
    // one and that the token does not appear in it.
    const QString sentence =
        messageOf<DbError>([&] { atA().deliverLocally(out.id, away, TwoBranches::kA); });
    EXPECT_FALSE(sentence.isEmpty());
    EXPECT_FALSE(sentence.contains(away.token));
    EXPECT_EQ(both(), before);
    EXPECT_EQ(atA().byId(out.id)->status, TransferRow::kSent);
}

TEST_P(TransferImport, TheShipmentIsRecordedAsItsSenderWroteIt) {
    // Stops the clock so that the date compared below is exact and does not depend on how long the
    // test takes.
    const FixedClock clock(QDateTime(QDate(2026, 5, 2), QTime(11, 0)));
    const TransferRow fromB = dispatch(atB(), TwoBranches::kA, kAtB);
    // Four oddities that must not stop the import: a destination that is not A's name, a date that
    // is no date, no format number, and a number where a boolean belongs. A missing format is
    // accepted, while one written as text is refused in the tampering test.
    const QString document = edited(atB().exportDocument(fromB.id, TwoBranches::kB), [](Json& d) {
        d["destino"] = "Sucursal Norte";
        d["fecha"] = "el lunes temprano";
        d.erase("formato");
        d["lineas"][1]["exempt"] = 1;  // the rhea, exempt at B
    });
    const QStringList stockBefore = stockAndLog(branches.a());

    const TransferRow in = atA().importDocument(document);
    EXPECT_EQ(in.direction, TransferRow::kIn);
    EXPECT_EQ(in.status, TransferRow::kSent);
    EXPECT_EQ(in.otherCompany, TwoBranches::kB);
    EXPECT_EQ(in.userName, "Beto");
    EXPECT_EQ(in.note, "Con cuidado");
    EXPECT_EQ(in.items, 2);
    EXPECT_EQ(in.units, 7.5);
    // 5 × 120 + 2.5 × 35.5 = 600 + 88.75 = 688.75, worked out from the costs in the document.
    EXPECT_EQ(in.value, 5 * 120 + 2.5 * 35.5);
    // The sender's date text cannot be read as a moment, so the row reports the clock's time,
    // while the column keeps the text exactly as it came.
    EXPECT_EQ(in.date, clock.now());
    EXPECT_EQ(branches.a()
                  .rawQuery("SELECT date FROM transfers WHERE id = ?", {in.id})
                  .first()
                  .toText("date"),
              "el lunes temprano");
    const QList<TransferLine> lines = atA().itemsOf(in.id);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].name, "Tubo 1/2\"");
    EXPECT_EQ(lines[1].name, "Ñandú");
    // The document said 1, not true, and a number is not taken as a yes.
    EXPECT_FALSE(lines[1].exempt);
    // Recording a shipment puts it in transit only: no product's stock changes, no move is added
    // and nothing is logged.
    EXPECT_EQ(stockAndLog(branches.a()), stockBefore);
}

TEST_P(TransferImport, ADocumentThisBranchMustNotTakeIsRefusedAndWritesNothing) {
    const TransferRow out = dispatch(atA(), TwoBranches::kB, kAtA);
    const QString own = atA().exportDocument(out.id, TwoBranches::kA);
    // A shipment A could take as it stands, so the last two cases are refused for the edit alone
    // and not for who sent it.
    const QString fromB =
        atB().exportDocument(dispatch(atB(), TwoBranches::kA, kAtB).id, TwoBranches::kB);
    const QString ownSentence = "El traslado " + out.reference +
                                " lo mandaste vos desde esta sucursal. Lo recibe la sucursal a la "
                                "que va, no la que lo despachó.";
    // The first four show that A knows its own dispatch without relying on the origin's name, the
    // format number or the note: each can differ and the sentence stays the same. In the fifth, a
    // reference of blanks counts as none.
    const QList<Refusal> refusals{
        {"its own shipment", own, ownSentence},
        {"its own shipment written before the company was renamed",
         edited(own, [](Json& d) { d["origen"] = "A de antes"; }), ownSentence},
        {"its own shipment as an earlier version wrote it",
         edited(own, [](Json& d) { d.erase("formato"); }), ownSentence},
        {"its own shipment with another note", edited(own, [](Json& d) { d["nota"] = "otra vez"; }),
         ownSentence},
        {"a reference of three blanks", edited(fromB, [](Json& d) { d["referencia"] = "   "; }),
         "El archivo no trae el número del traslado."},
        {"a damaged line", edited(fromB, [](Json& d) { d["lineas"][0]["cost"] = "barato"; }),
         "El archivo del traslado está dañado: «cost» no es un número."},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(refusalOf([&] { atA().importDocument(refusal.text); }), refusal.sentence);
    }
    EXPECT_EQ(atA().byId(out.id)->status, TransferRow::kSent);
    EXPECT_FALSE(atA().byReference(out.reference, TransferRow::kIn));
    // A cancelled dispatch is this branch's all the same.
    atA().cancel(out.id, "Se quedó en bodega", kAtA.userName);
    EXPECT_EQ(refusalOf([&] { atA().importDocument(own); }), ownSentence);
}

// "Sucursal Centro" and "Sucursal Norte" both number their first transfer
// SUC-00001; the receiver holds each once.
TEST_P(TransferImport, TwoBranchesWithTheSameReferenceAreEachRecordedOnce) {
    const QString fromB =
        atB().exportDocument(dispatch(atB(), TwoBranches::kA, kAtB).id, TwoBranches::kB);
    // Copies one valid shipment and changes its reference, origin and departure date. The goods
    // are identical, so nothing but the origin and the date can tell Centro's document from
    // Norte's.
    const auto from = [&](const char* branch, const char* leftAt) {
        return edited(fromB, [&](Json& d) {
            d["referencia"] = "SUC-00001";
            d["origen"] = branch;
            d["fecha"] = leftAt;
        });
    };
    const QString centro = from("Sucursal Centro", "2026-05-02T09:15:20.100");
    const QString norte = from("Sucursal Norte", "2026-05-02T09:40:03.250");

    const TransferRow fromCentro = atA().importDocument(centro);
    const TransferRow fromNorte = atA().importDocument(norte);
    EXPECT_NE(fromCentro.id, fromNorte.id);
    EXPECT_EQ(fromCentro.otherCompany, "Sucursal Centro");
    EXPECT_EQ(fromNorte.otherCompany, "Sucursal Norte");
    EXPECT_EQ(fromNorte.reference, "SUC-00001");
    EXPECT_EQ(atA().itemsOf(fromNorte.id).size(), 2);

    const QString twice = "El traslado SUC-00001 ya estaba registrado acá.";
    // Together with the reference, either the origin or the departure date is enough to recognise
    // a transfer. " sucursal norte " with another date matches by name, ignoring capitals and
    // outer blanks; "Sucursal Norte Nueva" matches by its date of 09:40:03.250. Centro and Norte
    // differ in both, so both were recorded. Blanks around the reference do not make it a new one.
    const QList<Refusal> again{
        {"Centro's again", centro, twice},
        {"Norte's again", norte, twice},
        {"Norte's in other capitals", from(" sucursal norte ", "2026-05-03T08:00:00.000"), twice},
        {"Norte's written after Norte was renamed",
         from("Sucursal Norte Nueva", "2026-05-02T09:40:03.250"), twice},
        {"Norte's with blanks around its reference",
         edited(norte, [](Json& d) { d["referencia"] = " SUC-00001  "; }), twice},
    };
    for (const Refusal& refusal : again) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(refusalOf([&] { atA().importDocument(refusal.text); }), refusal.sentence);
    }
    // Counts the rows directly: two imports were accepted and the five repeats added none.
    const Rows recorded = branches.a().rawQuery(
        "SELECT other_company FROM transfers WHERE reference = 'SUC-00001' ORDER BY id");
    ASSERT_EQ(recorded.size(), 2);
}

TEST_P(TransferImport, AnEarlierVersionsShipmentIsStillRecorded) {
    // Read from a stored file and not from exportDocument, so changes to the exporter cannot alter
    // what is tested. Regenerating the file with the current exporter would empty the test of its
    // purpose. The path is joined at compile time from the test's source directory.
    QFile golden(
        QStringLiteral(QT_TESTCASE_SOURCEDIR "/data/transfer/golden/shipment.tavrinenvio"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const TransferRow in = atA().importDocument(QString::fromUtf8(golden.readAll()));
    EXPECT_EQ(in.reference, "LAE-00001");
    EXPECT_EQ(in.otherCompany, "La Esquina");
    EXPECT_EQ(in.status, TransferRow::kSent);
    EXPECT_EQ(in.units, 7.5);
}

TEST_P(TransferImport, ExportsOfWhatIsNotThereOrNotReceivedAreRefused) {
    const AtBoth transfer = dispatchFromAToB();
    // Holds actions instead of documents, because here the export itself must fail. The lambdas
    // capture by reference and are run before the test's locals go away.
    const struct {
        const char* what;
        std::function<void()> action;
        QString sentence;
    } refusals[] = {
        {"no shipment", [&] { atA().exportDocument(999, TwoBranches::kA); },
         "Ese traslado no existe."},
        {"no receipt", [&] { atA().exportReceipt(999); }, "Ese traslado no existe."},
        {"receipt before confirming", [&] { atB().exportReceipt(transfer.in.id, true); },
         "Confirmá primero qué llegó."},
        {"receipt of an outgoing transfer in transit",
         [&] { atA().exportReceipt(transfer.out.id); }, "Confirmá primero qué llegó."},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(refusalOf(refusal.action), refusal.sentence);
    }
}

TEST_P(TransferImport, AWrongOrTamperedAcknowledgementIsRefusedAndWritesNothing) {
    const AtBoth transfer = dispatchFromAToB();
    // Genuine and already confirmed at B, so each spoiled copy below differs from a receipt A
    // would accept.
    const QString receipt = receiptFromB(transfer);
    const QString reference = transfer.out.reference;
    // Index 0 is the pipe and 1 the rhea. The assertion below checks this, since with the order
    // reversed the quantity cases would test the wrong product.
    const auto withLine = [&](int index, const std::function<void(Json&)>& edit) {
        return edited(receipt, [&](Json& d) { edit(d["lineas"][index]); });
    };
    // B's lines by name: the pipe first, then the rhea.
    ASSERT_EQ(Json::parse(receipt.toStdString())["lineas"][1]["code"], "NAN-1");
    // The chat text wraps the compact receipt between readable lines and an end marker. One case
    // cuts it ten characters before that marker, as when someone copies only part of the message.
    const QString message = WhatsAppMessages::acuseTraslado(
        atB().exportReceipt(transfer.in.id, true), {{"Ñandú", 5, 4, 0}}, "B", reference);
    // Quantities are checked against what A sent: 6 of 5 is too many, and so is 2.501 of 2.5. The
    // comparison uses the full value while the sentence rounds to two decimals, which is why it
    // reads 2.50 against 2.50. Broken goods are limited by what arrived, so 3 of 2.5 is refused. A
    // differing date under the same reference means the transfer of another branch.
    const QList<Refusal> refusals{
        {"not JSON", "Gracias, ya llegó todo", "Ese archivo no es un acuse de Tavrin."},
        {"cut in half", receipt.left(receipt.size() / 2), "Ese archivo no es un acuse de Tavrin."},
        {"a chat paste cut before its end marker",
         WhatsAppMessages::limpiarPegado(
             message.left(message.indexOf(WhatsAppMessages::kFinPegado) - 10)),
         "Ese archivo no es un acuse de Tavrin."},
        {"a shipment", atA().exportDocument(transfer.out.id, TwoBranches::kA),
         "Ese archivo no es un acuse de recibo."},
        {"another reference", edited(receipt, [](Json& d) { d["referencia"] = "AXX-00099"; }),
         "Acá no hay ningún traslado AXX-00099 que vos hayas mandado."},
        {"no reference", edited(receipt, [](Json& d) { d.erase("referencia"); }),
         "El acuse no trae el número del traslado."},
        {"a reference of three blanks", edited(receipt, [](Json& d) { d["referencia"] = "   "; }),
         "El acuse no trae el número del traslado."},
        {"another branch's transfer of the same number",
         edited(receipt, [](Json& d) { d["fecha"] = "2026-05-02T09:40:03.250"; }),
         "Ese acuse no es de tu traslado " + reference +
             ": es de otro traslado con el mismo número, que despachó otra sucursal."},
        {"received as text", withLine(1, [](Json& l) { l["recibido"] = "4"; }),
         "El acuse del traslado está dañado: «recibido» no es un número."},
        {"received above sent", withLine(1, [](Json& l) { l["recibido"] = 6.0; }),
         "De \"Ñandú\" salieron 5 y estás anotando 6 recibidos. Si llegó de más, es otro "
         "traslado."},
        {"received just above sent", withLine(0, [](Json& l) { l["recibido"] = 2.501; }),
         "De \"Tubo 1/2\"\" salieron 2.50 y estás anotando 2.50 recibidos. Si llegó de más, es "
         "otro traslado."},
        {"negative received", withLine(1, [](Json& l) { l["recibido"] = -1.0; }),
         "Las cantidades no pueden ser negativas."},
        {"negative broken", withLine(0, [](Json& l) { l["quebrado"] = -0.5; }),
         "Las cantidades no pueden ser negativas."},
        {"broken above received", withLine(0, [](Json& l) { l["quebrado"] = 3.0; }),
         "De \"Tubo 1/2\"\" no puede haber más quebrado (3) de lo que llegó (2.50)."},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(refusalOf([&] { atA().importReceipt(refusal.text); }), refusal.sentence);
    }
    // After all the refusals the transfer is still in transit at A.
    EXPECT_EQ(atA().byId(transfer.out.id)->status, TransferRow::kSent);
}

// B confirms while A cancels, neither knowing of the other. The cancel has already returned the
// goods to A's stock, so the receipt must not turn the row into a received one; the user is told
// to sort it out by hand.
TEST_P(TransferImport, AnAcknowledgementAfterACancelIsRefused) {
    const AtBoth transfer = dispatchFromAToB();
    const QString receipt = receiptFromB(transfer);
    atA().cancel(transfer.out.id, "Nunca salió el camión", kAtA.userName);

    EXPECT_EQ(refusalOf([&] { atA().importReceipt(receipt); }),
              "El traslado " + transfer.out.reference +
                  " estaba cancelado: la mercadería ya volvió a esta sucursal. Si sí llegó allá, "
                  "hay que arreglarlo a mano.");
    EXPECT_EQ(atA().byId(transfer.out.id)->status, TransferRow::kCancelled);
}

TEST_P(TransferImport, AnAcknowledgementTakesItsValuesEachTimeItComes) {
    const AtBoth transfer = dispatchFromAToB();
    const QString receipt = receiptFromB(transfer);
    const QStringList stockBefore = stockAndLog(branches.a());

    const TransferRow taken = atA().importReceipt(receipt);
    EXPECT_EQ(taken.status, TransferRow::kReceived);
    EXPECT_EQ(taken.receivedBy, "Beto");
    // The moment of arrival is the one B noted when confirming, not the moment A imports the
    // receipt.
    EXPECT_EQ(taken.receivedAt, atB().byId(transfer.in.id)->receivedAt);
    const Fingerprints once = both();

    // The same receipt again is accepted, not refused as a repeated shipment is, and leaves both
    // databases as they were.
    EXPECT_EQ(atA().importReceipt(receipt).status, TransferRow::kReceived);
    EXPECT_EQ(both(), once);

    const QString corrected = edited(receipt, [](Json& d) {
        // The rhea is edited before the pipe is erased, because erasing index 0 would move the
        // rhea from 1 to 0.
        d["recibe"] = "Carla";
        d["lineas"][1]["recibido"] = 5.0;  // the rhea turned up after all
        d["lineas"].erase(0);              // the pipe is not mentioned again
    });
    EXPECT_EQ(atA().importReceipt(corrected).receivedBy, "Carla");
    const QList<TransferLine> lines = atA().itemsOf(transfer.out.id);
    ASSERT_EQ(lines.size(), 2);
    // The corrected receipt leaves out the pipe, so its 2.5 received and 0.5 broken stay from the
    // first one. The rhea is mentioned, so its 4 becomes 5.
    EXPECT_EQ(lines[0].receivedQty, 2.5);
    EXPECT_EQ(lines[0].damagedQty, 0.5);
    EXPECT_EQ(lines[1].receivedQty, 5);
    EXPECT_EQ(lines[1].damagedQty, 0);
    // Taking a receipt, even a corrected one, updates the transfer's lines but moves no stock at A
    // and logs nothing.
    EXPECT_EQ(stockAndLog(branches.a()), stockBefore);
    EXPECT_EQ(both().b, once.b);
}

TEST_P(TransferImport, AnAcknowledgementOfATransferStillInTransitLeavesTheRestMissing) {
    const TransferRow out = dispatch(atA(), TwoBranches::kB, kAtA);
    const QStringList stockBefore = stockAndLog(branches.a());
    // Written by hand with the bare minimum: no date, no receiver, one of the two products sent,
    // and a code the transfer does not contain.
    const QString handMade = QString::fromStdString(
        Json{{"tipo", "acuse"},
             {"referencia", out.reference.toStdString()},
             {"lineas", Json::array({Json{{"code", "NAN-1"}, {"recibido", 5.0}},
                                     Json{{"code", "NO-EXISTE"}, {"recibido", 9.0}}})}}
            .dump());

    EXPECT_EQ(atA().importReceipt(handMade).status, TransferRow::kReceived);
    const QList<TransferLine> lines = atA().itemsOf(out.id);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].code, "TUB-12");
    // On a first receipt, a line it does not mention counts as not arrived: 0 of 2.5. This differs
    // from a later receipt, where an omitted line keeps its values. The unknown code adds no line
    // and does not block the rest.
    EXPECT_EQ(lines[0].receivedQty, 0);
    EXPECT_EQ(lines[0].damagedQty, 0);
    EXPECT_EQ(lines[1].receivedQty, 5);
    EXPECT_EQ(stockAndLog(branches.a()), stockBefore);
}

TEST_P(TransferImport, AnEarlierVersionsAcknowledgementIsTakenByItsReference) {
    const AtBoth transfer = dispatchFromAToB();
    // Without a date there is nothing to compare with A's departure, so the reference alone
    // decides. A date that is present but different is refused in the tampering test.
    const QString undated = edited(receiptFromB(transfer), [](Json& d) { d.erase("fecha"); });
    EXPECT_EQ(atA().importReceipt(undated).status, TransferRow::kReceived);
    EXPECT_EQ(atA().itemsOf(transfer.out.id).first().damagedQty, 0.5);
}

TEST_P(TransferImport, ACompactAcknowledgementPastedFromTheChatImportsAsTheFile) {
    const AtBoth transfer = dispatchFromAToB();
    const QString file = receiptFromB(transfer);
    // receiptFromB has already confirmed the arrival, so this only writes the same receipt in the
    // other layout.
    const QString compact = atB().exportReceipt(transfer.in.id, true);
    const QString message = WhatsAppMessages::acuseTraslado(
        compact, {{"Ñandú", 5, 4, 0}, {"Tubo 1/2\"", 2.5, 2.5, 0.5}}, "B", transfer.in.reference);
    // Imitates a copied chat message, with the time and sender in front and a reply after it.
    // limpiarPegado has to get the receipt out of all that before importReceipt can read it.
    const QString pasted = "[9:12 a. m.] B: " + message + "\n👍";

    const TransferRow fromChat = atA().importReceipt(WhatsAppMessages::limpiarPegado(pasted));
    const Fingerprints afterChat = both();
    EXPECT_EQ(fromChat.status, TransferRow::kReceived);
    EXPECT_EQ(atA().itemsOf(transfer.out.id).first().damagedQty, 0.5);

    // Importing the file after the chat version must change nothing, which shows that both layouts
    // carry the same values.
    atA().importReceipt(file);
    EXPECT_EQ(both(), afterChat);
}

}  // namespace
