/*
 * Checks the JSON documents that carry a transfer between branches: the shipment sent out and the
 * acknowledgement sent back. Writing is compared with golden files and then read back, while
 * reading is fed a well-formed document that each case alters in one place. shipmentWith and
 * receiptWith build those documents, and an edit callback changes the JSON before it is turned
 * into text. Refusals are kept in tables that pair an input with the exact sentence the user would
 * see. The remaining tests pin what is tolerated instead: defaults, dropped lines, unknown
 * members, a byte order mark and stray blanks.
 */
#include "data/stock/transfer_document.h"
#include "core/whatsapp_messages.h"
#include "support/fixed_clock.h"
#include "support/message_of.h"

#include <QFile>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

const QString kNotAShipment = "Ese archivo no es un traslado de Tavrin.";
// Unlike the sentence above, this one is a prefix: the cases append the part that names the
// offending member, so the trailing colon and blank matter.
const QString kShipmentDamaged = "El archivo del traslado está dañado: ";
const QString kNotAReceipt = "Ese archivo no es un acuse de Tavrin.";
const QString kReceiptDamaged = "El acuse del traslado está dañado: ";

// Reads without text translation, so line endings are compared as stored. A missing file is
// reported with ADD_FAILURE, since gtest's fatal assertions cannot be used in a function that
// returns a value, and the empty result then fails the comparison too.
QByteArray golden(const char* name) {
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/data/transfer/golden/") +
               QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no golden file " << name;
    return file.readAll();
}

// A transfer of a stuffed rhea and half-inch pipe, dispatched from La Esquina.
TransferRow dispatched() {
    TransferRow transfer;
    transfer.id = 1;
    transfer.reference = "LAE-00001";
    transfer.date = QDateTime(QDate(2026, 3, 5), QTime(10, 30));
    transfer.otherCompany = "Centro";
    transfer.userName = "Ana";
    transfer.note = "Frágil, no apilar";
    transfer.status = TransferRow::kSent;
    return transfer;
}

// The values exercise the writer: accented letters, a quote mark that JSON has to escape,
// fractional cost, price and quantity, and one line of each exemption.
QList<TransferLine> dispatchedLines() {
    TransferLine rhea{.code = "NAN-1",
                      .name = "Ñandú",
                      .category = "Juguetes",
                      .unit = "Unidad",
                      .cost = 120,
                      .price = 180,
                      .exempt = true,
                      .qty = 5};
    TransferLine pipe{.code = "TUB-12",
                      .name = "Tubo 1/2\"",
                      .category = "Plomería",
                      .unit = "Metro",
                      .cost = 35.5,
                      .price = 52.25,
                      .exempt = false,
                      .qty = 2.5};
    return {rhea, pipe};
}

// The same transfer as the receiver holds it once confirmed.
TransferRow received() {
    // Starts from the dispatched row so that reference and dispatch date stay the same. Direction
    // is flipped, and otherCompany now names the sender because the row is seen from the receiving
    // side.
    TransferRow transfer = dispatched();
    transfer.direction = TransferRow::kIn;
    transfer.otherCompany = "La Esquina";
    transfer.status = TransferRow::kReceived;
    transfer.receivedAt = "2026-03-07T16:05:00.000";
    transfer.receivedBy = "Beto";
    transfer.note = "Un tubo quebrado";
    return transfer;
}

QList<TransferLine> receivedLines() {
    QList<TransferLine> lines = dispatchedLines();
    // One of 5 units is missing here. On the pipe all 2.5 arrived and 0.5 of them broken, so the
    // damaged amount is part of the received one and not added to it.
    lines[0].receivedQty = 4;
    lines[1].receivedQty = 2.5;
    lines[1].damagedQty = 0.5;
    return lines;
}

// The quantity is a double, so a whole number such as 3 is written as 3.0. The 1e400 case searches
// for exactly that text.
Json lineObject(const char* code, double qty) {
    return Json{{"code", code},         {"name", std::string("Producto ") + code},
                {"category", "Varios"}, {"unit", "Unidad"},
                {"cost", 10.0},         {"price", 15.0},
                {"exempt", false},      {"qty", qty}};
}

// A well-formed shipment of two products, changed by `edit`.
QString shipmentWith(const std::function<void(Json&)>& edit = {}) {
    // ordered_json keeps the members in the order given here, where the plain json type would sort
    // them by key.
    Json document{{"formato", 1},
                  {"tipo", "envio"},
                  {"referencia", "LAE-00007"},
                  {"fecha", "2026-03-05T10:30:00.000"},
                  {"origen", "La Esquina"},
                  {"destino", "Centro"},
                  {"despacho", "Ana"},
                  {"nota", ""},
                  {"lineas", Json::array({lineObject("A1", 3), lineObject("B2", 1.5)})}};
    // A default-constructed std::function tests false, so calling without an argument yields the
    // document untouched.
    if (edit)
        edit(document);
    return QString::fromStdString(document.dump());
}

// A well-formed acknowledgement of that shipment, changed by `edit`.
QString receiptWith(const std::function<void(Json&)>& edit = {}) {
    // It carries no «fecha», as in receipts written without a dispatch date. A1 arrives complete
    // with 1 of its 3 broken, while B2 is 0.5 short of the 1.5 sent.
    Json document{
        {"formato", 1},
        {"tipo", "acuse"},
        {"referencia", "LAE-00007"},
        {"recibido", "2026-03-06T09:00:00.000"},
        {"recibe", "Beto"},
        {"nota", ""},
        {"lineas", Json::array({Json{{"code", "A1"}, {"recibido", 3.0}, {"quebrado", 1.0}},
                                Json{{"code", "B2"}, {"recibido", 1.0}, {"quebrado", 0.0}}})}};
    if (edit)
        edit(document);
    return QString::fromStdString(document.dump());
}

// Returns a reference into the document, so an edit through it changes what will be written. In
// both builders this is the line of A1.
Json& firstLine(Json& document) {
    return document["lineas"][0];
}

// The chat message a receiver sends back, with the compact acknowledgement.
QString whatsAppMessage(const QString& compactReceipt) {
    return WhatsAppMessages::acuseTraslado(compactReceipt, {{"Producto A1", 3, 3, 1}}, "Centro",
                                           "LAE-00007");
}

// A depth of 3 gives [[[]]]. The brackets balance, so a refusal is due to the depth and not to
// broken syntax; code that recurses once per level could exhaust the stack at 100,000.
QString nested(int depth) {
    return QString(depth, u'[') + QString(depth, u']');
}

// `make` is shipmentWith or receiptWith. The note alone is as long as the limit, so the
// surrounding members push the document past it while it remains valid JSON of the right kind. The
// filler may be captured by reference because the edit runs before `make` returns.
QString beyondTheSizeLimit(const std::function<QString(const std::function<void(Json&)>&)>& make) {
    const std::string filler(static_cast<std::size_t>(TransferDocument::kMaxBytes), 'x');
    return make([&](Json& document) { document["nota"] = filler; });
}

// One row of a refusal table: `what` labels the case in a failure trace, `text` is the document to
// read and `sentence` the complete message expected.
struct Refusal {
    const char* what;
    QString text;
    QString sentence;
};

// Equality of bytes means that a change in member order, spacing, escaping or number format fails
// here, even if the document would still read back the same.
TEST(TransferDocumentWriting, TheShipmentIsTheGoldenFileByteForByte) {
    const QString text = TransferDocument::shipment(dispatched(), dispatchedLines(), "La Esquina");
    EXPECT_EQ(text.toUtf8(), golden("shipment.tavrinenvio"));
}

// The last argument chooses the layout: false for the file, true for the compact form that travels
// in a chat message.
TEST(TransferDocumentWriting, TheAcknowledgementIsTheGoldenFileInBothLayouts) {
    EXPECT_EQ(TransferDocument::receipt(received(), receivedLines(), false).toUtf8(),
              golden("receipt.tavrinacuse"));
    EXPECT_EQ(TransferDocument::receipt(received(), receivedLines(), true).toUtf8(),
              golden("receipt_compact.tavrinacuse"));
}

TEST(TransferDocumentReading, AnEarlierVersionsAcknowledgementReadsWithoutADispatchDate) {
    for (const char* name :
         {"earlier/receipt.tavrinacuse", "earlier/receipt_compact.tavrinacuse"}) {
        SCOPED_TRACE(name);
        const TransferReceipt receipt =
            TransferDocument::readReceipt(QString::fromUtf8(golden(name)));
        EXPECT_EQ(receipt.reference, "LAE-00001");
        // A missing dispatch date stays empty, whereas a missing receipt time is filled in from
        // the clock. Filling this one in would make isAbout reject the very transfer the receipt
        // answers.
        EXPECT_EQ(receipt.dispatchedAt, "");
        EXPECT_EQ(receipt.receivedBy, "Beto");
        EXPECT_EQ(receipt.lines.size(), 2);
        // Only the reference can tell which transfer it is about.
        EXPECT_TRUE(receipt.isAbout("2026-03-05T10:30:00.000"));
        EXPECT_TRUE(receipt.isAbout("2020-01-01T00:00:00.000"));
    }
}

// Complements the golden files: those pin the bytes, this pins that the reader gives each member
// back in its own field, so two swapped members would show up.
TEST(TransferDocumentWriting, WhatIsWrittenReadsBackAsIt) {
    const TransferShipment shipment = TransferDocument::readShipment(
        TransferDocument::shipment(dispatched(), dispatchedLines(), "La Esquina"));
    EXPECT_EQ(shipment.reference, "LAE-00001");
    EXPECT_EQ(shipment.date, "2026-03-05T10:30:00.000");
    EXPECT_EQ(shipment.origin, "La Esquina");
    EXPECT_EQ(shipment.dispatcher, "Ana");
    EXPECT_EQ(shipment.note, "Frágil, no apilar");
    const QList<TransferLine> sent = dispatchedLines();
    // Fatal because the loop indexes shipment.lines by the positions of the sent list.
    ASSERT_EQ(shipment.lines.size(), sent.size());
    for (qsizetype i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(sent[i].code.toStdString());
        const TransferLine& line = shipment.lines[i];
        EXPECT_EQ(line.code, sent[i].code);
        EXPECT_EQ(line.name, sent[i].name);
        EXPECT_EQ(line.category, sent[i].category);
        EXPECT_EQ(line.unit, sent[i].unit);
        EXPECT_EQ(line.cost, sent[i].cost);
        EXPECT_EQ(line.price, sent[i].price);
        EXPECT_EQ(line.exempt, sent[i].exempt);
        EXPECT_EQ(line.qty, sent[i].qty);
    }

    const TransferReceipt receipt =
        TransferDocument::readReceipt(TransferDocument::receipt(received(), receivedLines(), true));
    EXPECT_EQ(receipt.reference, "LAE-00001");
    EXPECT_EQ(receipt.dispatchedAt, "2026-03-05T10:30:00.000");
    // With a dispatch date present, isAbout wants an exact match: one millisecond more is already
    // another transfer. This is what tells apart two transfers that share a reference.
    EXPECT_TRUE(receipt.isAbout("2026-03-05T10:30:00.000"));
    EXPECT_FALSE(receipt.isAbout("2026-03-05T10:30:00.001"));
    EXPECT_EQ(receipt.receivedAt, "2026-03-07T16:05:00.000");
    EXPECT_EQ(receipt.receivedBy, "Beto");
    ASSERT_EQ(receipt.lines.size(), 2);
    EXPECT_EQ(receipt.lines[1].code, "TUB-12");
    EXPECT_EQ(receipt.lines[1].received, 2.5);
    EXPECT_EQ(receipt.lines[1].damaged, 0.5);
}

// The Ñ stays in the file name as it is; it is neither replaced nor stripped.
TEST(TransferDocumentWriting, FileNamesAreTheReferenceWithTheKindsExtension) {
    EXPECT_EQ(TransferDocument::shipmentName("LAE-00001"), "LAE-00001.tavrinenvio");
    EXPECT_EQ(TransferDocument::receiptName("ÑAN-00012"), "ÑAN-00012.tavrinacuse");
}

TEST(TransferDocumentReading, ShipmentRefusalsNameWhatIsWrong) {
    // Kept unedited because two cases cut or patch the text itself: half a document, and a number
    // that cannot be produced through a double.
    const QString whole = shipmentWith();
    // The rows also fix which complaint wins. Text that cannot be parsed, or is too deep or too
    // large, gets one general sentence, and a wrong kind or newer format its own. A cost of -2e12
    // is reported as out of range and not as negative, so the range is judged first. Types are
    // checked even on a line that would be dropped: a quantity of "0" as text is refused, while
    // the number 0 just drops the line.
    const QList<Refusal> refusals{
        {"not JSON", "esto no es un traslado", kNotAShipment},
        {"empty", "", kNotAShipment},
        {"a list", "[1, 2]", kNotAShipment},
        {"a text", "\"envio\"", kNotAShipment},
        {"cut in half", whole.left(whole.size() / 2), kNotAShipment},
        {"nested 100,000 deep", nested(100'000), kNotAShipment},
        {"an object nested 100,000 deep", "{\"tipo\":\"envio\",\"lineas\":" + nested(100'000) + "}",
         kNotAShipment},
        {"over 8 MiB", beyondTheSizeLimit(shipmentWith), kNotAShipment},
        {"more values than any document holds", "[" + QString("0,").repeated(600'000) + "0]",
         kNotAShipment},
        {"an acknowledgement", receiptWith(),
         "Ese archivo es un acuse de recibo, no un envío. Importalo desde el traslado que vos "
         "mandaste."},
        {"another kind", shipmentWith([](Json& d) { d["tipo"] = "pedido"; }),
         "Ese archivo no es un envío de traslado."},
        {"no kind", shipmentWith([](Json& d) { d.erase("tipo"); }),
         "Ese archivo no es un envío de traslado."},
        {"kind in capitals", shipmentWith([](Json& d) { d["tipo"] = "ENVIO"; }),
         "Ese archivo no es un envío de traslado."},
        {"format 2", shipmentWith([](Json& d) { d["formato"] = 2; }),
         "Ese archivo viene de una versión más nueva de Tavrin. Actualizá este equipo para poder "
         "leerlo."},
        {"format as text", shipmentWith([](Json& d) { d["formato"] = "1"; }),
         kShipmentDamaged + "«formato» no es un número."},
        {"no reference", shipmentWith([](Json& d) { d.erase("referencia"); }),
         "El archivo no trae el número del traslado."},
        {"empty reference", shipmentWith([](Json& d) { d["referencia"] = ""; }),
         "El archivo no trae el número del traslado."},
        {"a reference of three blanks", shipmentWith([](Json& d) { d["referencia"] = "   "; }),
         "El archivo no trae el número del traslado."},
        {"a reference of a tab and a line break",
         shipmentWith([](Json& d) { d["referencia"] = "\t\n"; }),
         "El archivo no trae el número del traslado."},
        {"reference as number", shipmentWith([](Json& d) { d["referencia"] = 7; }),
         kShipmentDamaged + "«referencia» no es un texto."},
        {"origin as list", shipmentWith([](Json& d) { d["origen"] = Json::array(); }),
         kShipmentDamaged + "«origen» no es un texto."},
        {"lines as object", shipmentWith([](Json& d) { d["lineas"] = Json::object(); }),
         kShipmentDamaged + "«lineas» no es una lista."},
        {"a line that is a number", shipmentWith([](Json& d) { d["lineas"].push_back(5); }),
         kShipmentDamaged + "una de sus líneas no es un producto."},
        {"qty as text", shipmentWith([](Json& d) { firstLine(d)["qty"] = "5"; }),
         kShipmentDamaged + "«qty» no es un número."},
        {"qty as text on a line that would be dropped",
         shipmentWith([](Json& d) { d["lineas"][1]["qty"] = "0"; }),
         kShipmentDamaged + "«qty» no es un número."},
        {"code as number", shipmentWith([](Json& d) { firstLine(d)["code"] = 17; }),
         kShipmentDamaged + "«code» no es un texto."},
        {"name as bool", shipmentWith([](Json& d) { firstLine(d)["name"] = true; }),
         kShipmentDamaged + "«name» no es un texto."},
        {"qty 1e400", QString(whole).replace("\"qty\":3.0", "\"qty\":1e400"), kNotAShipment},
        {"qty beyond 10^12", shipmentWith([](Json& d) { firstLine(d)["qty"] = 1.5e12; }),
         kShipmentDamaged + "«qty» trae un número fuera de lo posible."},
        {"cost beyond -10^12", shipmentWith([](Json& d) { firstLine(d)["cost"] = -2e12; }),
         kShipmentDamaged + "«cost» trae un número fuera de lo posible."},
        {"negative cost", shipmentWith([](Json& d) { firstLine(d)["cost"] = -0.01; }),
         kShipmentDamaged + "«cost» no puede ser negativo."},
        {"negative price", shipmentWith([](Json& d) { d["lineas"][1]["price"] = -15.0; }),
         kShipmentDamaged + "«price» no puede ser negativo."},
        {"a kept line without code", shipmentWith([](Json& d) { firstLine(d).erase("code"); }),
         "El traslado trae un producto sin código."},
        {"a kept line with a blank code",
         shipmentWith([](Json& d) { d["lineas"][1]["code"] = "   "; }),
         "El traslado trae un producto sin código."},
        {"one code twice",
         shipmentWith([](Json& d) { d["lineas"].push_back(lineObject("A1", 2)); }),
         "El traslado trae dos veces el producto A1."},
    };
    // The 1e400 case depends on this text being there: if numbers were written differently,
    // replace would change nothing and the case would hold a valid shipment.
    ASSERT_TRUE(whole.contains("\"qty\":3.0"));
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(messageOf([&] { TransferDocument::readShipment(refusal.text); }),
                  refusal.sentence);
    }
}

TEST(TransferDocumentReading, ReceiptRefusalsNameWhatIsWrong) {
    const QString compact = receiptWith();
    const QString message = whatsAppMessage(compact);
    const qsizetype endMarker = message.indexOf(WhatsAppMessages::kFinPegado);
    // indexOf gives -1 when the marker is absent, and left with a negative length returns the
    // whole message, so the cut case would not be cut.
    ASSERT_GT(endMarker, 0);
    // Receipts are judged more loosely than shipments. A wrong kind gets a single sentence,
    // whatever the other kind is, and there are no rows for a newer format or a negative figure
    // because those are read and passed on. The cut chat paste loses the 20 characters before its
    // end marker, and after cleaning it must still be refused instead of being read in part.
    const QList<Refusal> refusals{
        {"not JSON", "gracias, ya llegó", kNotAReceipt},
        {"a list", "[]", kNotAReceipt},
        {"cut in half", compact.left(compact.size() / 2), kNotAReceipt},
        {"a chat paste cut before its end marker",
         WhatsAppMessages::limpiarPegado(message.left(endMarker - 20)), kNotAReceipt},
        {"nested 100,000 deep", nested(100'000), kNotAReceipt},
        {"over 8 MiB", beyondTheSizeLimit(receiptWith), kNotAReceipt},
        {"a shipment", shipmentWith(), "Ese archivo no es un acuse de recibo."},
        {"no kind", receiptWith([](Json& d) { d.erase("tipo"); }),
         "Ese archivo no es un acuse de recibo."},
        {"reference as number", receiptWith([](Json& d) { d["referencia"] = 7; }),
         kReceiptDamaged + "«referencia» no es un texto."},
        {"no reference", receiptWith([](Json& d) { d.erase("referencia"); }),
         "El acuse no trae el número del traslado."},
        {"a reference of three blanks", receiptWith([](Json& d) { d["referencia"] = "   "; }),
         "El acuse no trae el número del traslado."},
        {"dispatch date as number", receiptWith([](Json& d) { d["fecha"] = 20260305; }),
         kReceiptDamaged + "«fecha» no es un texto."},
        {"receiver as number", receiptWith([](Json& d) { d["recibe"] = 1; }),
         kReceiptDamaged + "«recibe» no es un texto."},
        {"lines as text", receiptWith([](Json& d) { d["lineas"] = "todo"; }),
         kReceiptDamaged + "«lineas» no es una lista."},
        {"a line that is a text", receiptWith([](Json& d) { d["lineas"].push_back("A1"); }),
         kReceiptDamaged + "una de sus líneas no es un producto."},
        {"received as text", receiptWith([](Json& d) { firstLine(d)["recibido"] = "3"; }),
         kReceiptDamaged + "«recibido» no es un número."},
        {"broken as bool", receiptWith([](Json& d) { firstLine(d)["quebrado"] = true; }),
         kReceiptDamaged + "«quebrado» no es un número."},
        {"broken beyond 10^12", receiptWith([](Json& d) { firstLine(d)["quebrado"] = 1e13; }),
         kReceiptDamaged + "«quebrado» trae un número fuera de lo posible."},
        {"code as number", receiptWith([](Json& d) { firstLine(d)["code"] = 1; }),
         kReceiptDamaged + "«code» no es un texto."},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(messageOf([&] { TransferDocument::readReceipt(refusal.text); }),
                  refusal.sentence);
    }
}

// Exemption is the lenient member: a value of the wrong type reads as not exempt, where a wrong
// type in name, code or qty refuses the document. So the number 1 and the text "true" do not
// exempt a product.
TEST(TransferDocumentReading, OnlyTheJsonValueTrueIsExempt) {
    const struct {
        const char* what;
        Json value;
        bool exempt;
    } cases[] = {
        {"true", true, true},        {"false", false, false},  {"1", 1, false},
        {"\"true\"", "true", false}, {"null", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TransferShipment shipment = TransferDocument::readShipment(
            shipmentWith([&](Json& d) { firstLine(d)["exempt"] = c.value; }));
        EXPECT_EQ(shipment.lines.first().exempt, c.exempt);
    }
    // A line without the member is also not exempt.
    const TransferShipment missing =
        TransferDocument::readShipment(shipmentWith([](Json& d) { firstLine(d).erase("exempt"); }));
    EXPECT_FALSE(missing.lines.first().exempt);
}

// A line is dropped before its code is examined. That is why an empty code or a repeated A1 is
// accepted here, although on a line with a quantity either one refuses the shipment.
TEST(TransferDocumentReading, LinesWithoutAQuantityAboveZeroAreDropped) {
    const TransferShipment shipment = TransferDocument::readShipment(shipmentWith([](Json& d) {
        Json& lines = d["lineas"];
        lines.insert(lines.begin(), lineObject("ZERO", 0));
        lines.push_back(lineObject("NEG", -2));
        // Having no qty counts as zero, so this line goes before its empty code is noticed.
        lines.push_back(Json{{"code", ""}, {"name", "sin código y sin cantidad"}});
        lines.push_back(lineObject("A1", 0));  // a repeated code on a dropped line
        // The limit is zero itself, without rounding: 0.001 is kept.
        lines.push_back(lineObject("TINY", 0.001));
    }));
    QStringList codes;
    for (const TransferLine& line : shipment.lines)
        codes << line.code;
    // The kept lines stay in document order, whether the dropped ones stood before, between or
    // after them.
    EXPECT_EQ(codes, QStringList({"A1", "B2", "TINY"}));

    // Dropping every line leaves an empty shipment, not a refusal.
    const TransferShipment none = TransferDocument::readShipment(shipmentWith([](Json& d) {
        d["lineas"] = Json::array({lineObject("A1", 0), lineObject("B2", -1)});
    }));
    EXPECT_TRUE(none.lines.isEmpty());
}

TEST(TransferDocumentReading, MissingMembersTakeTheirDefaults) {
    // Pins the clock for the whole test, because both documents below lose a date and take the
    // current time in its place.
    const FixedClock clock(QDateTime(QDate(2026, 4, 1), QTime(8, 15)));
    const TransferShipment shipment = TransferDocument::readShipment(shipmentWith([](Json& d) {
        // «tipo» and «referencia» stay in place, since a document without either is refused.
        for (const char* key : {"formato", "fecha", "origen", "destino", "despacho", "nota"})
            d.erase(key);
        // The quantity must be given: without it the line would be dropped and there would be no
        // defaults to look at.
        d["lineas"] = Json::array({Json{{"code", "A1"}, {"qty", 2}}});
    }));
    EXPECT_EQ(shipment.reference, "LAE-00007");
    EXPECT_EQ(shipment.date, "2026-04-01T08:15:00.000");
    EXPECT_EQ(shipment.origin, "");
    EXPECT_EQ(shipment.dispatcher, "");
    EXPECT_EQ(shipment.note, "");
    ASSERT_EQ(shipment.lines.size(), 1);
    const TransferLine& line = shipment.lines.first();
    EXPECT_EQ(line.name, "");
    EXPECT_EQ(line.category, "General");
    EXPECT_EQ(line.unit, "Unidad");
    EXPECT_EQ(line.cost, 0);
    EXPECT_EQ(line.price, 0);
    EXPECT_EQ(line.qty, 2);

    // A missing list reads as no lines, unlike a list of the wrong type, which is refused.
    const TransferShipment noLines =
        TransferDocument::readShipment(shipmentWith([](Json& d) { d.erase("lineas"); }));
    EXPECT_TRUE(noLines.lines.isEmpty());

    const TransferReceipt receipt = TransferDocument::readReceipt(receiptWith([](Json& d) {
        for (const char* key : {"formato", "recibido", "recibe", "nota"})
            d.erase(key);
        // A receipt line without figures is kept and reads as 0 received and 0 broken. Shipment
        // lines differ: there a zero quantity removes the line.
        d["lineas"] = Json::array({Json{{"code", "A1"}}});
    }));
    EXPECT_EQ(receipt.receivedAt, "2026-04-01T08:15:00.000");
    EXPECT_EQ(receipt.receivedBy, "");
    ASSERT_EQ(receipt.lines.size(), 1);
    EXPECT_EQ(receipt.lines.first().received, 0);
    EXPECT_EQ(receipt.lines.first().damaged, 0);
}

TEST(TransferDocumentReading, WhatTheDocumentSaysIsTakenAsWritten) {
    const TransferShipment shipment = TransferDocument::readShipment(shipmentWith([](Json& d) {
        // The date is carried as text and not parsed, so even words come through unchanged.
        d["fecha"] = "el martes";
        d["destino"] = 42;  // not read
        // Format 1.0 counts as format 1; the comparison is by value, not by how the number is
        // written.
        d["formato"] = 1.0;
        d["extra"] = Json::array({1, 2, 3});
        firstLine(d)["qty"] = 3;  // an integer where a number goes
    }));
    EXPECT_EQ(shipment.date, "el martes");
    EXPECT_EQ(shipment.lines.first().qty, 3);

    // A receipt of a newer format, with an unknown line code and a negative
    // figure, is for the repository to judge against the transfer.
    const TransferReceipt receipt = TransferDocument::readReceipt(receiptWith([](Json& d) {
        d["formato"] = 9;
        d["lineas"].push_back(Json{{"code", "OTRO"}, {"recibido", -1.0}});
    }));
    ASSERT_EQ(receipt.lines.size(), 3);
    // The two original lines come first, so the added one is at index 2 with its negative figure
    // intact.
    EXPECT_EQ(receipt.lines[2].received, -1);
}

TEST(TransferDocumentReading, AFileSavedWithAByteOrderMarkReads) {
    // The mark is the character U+FEFF in front of the opening brace. It is not JSON whitespace,
    // so the reader has to skip it before parsing.
    const QString withMark = QChar(0xFEFF) + shipmentWith();
    EXPECT_EQ(TransferDocument::readShipment(withMark).reference, "LAE-00007");
    EXPECT_EQ(TransferDocument::readReceipt(QChar(0xFEFF) + receiptWith()).reference, "LAE-00007");
}

TEST(TransferDocumentReading, ACompactReceiptPastedInItsChatMessageReadsAsTheFile) {
    const QString compact = TransferDocument::receipt(received(), receivedLines(), true);
    // The paste has a chat header before the message and a reply after it. The header has
    // brackets, colons and a comma of its own, so the receipt cannot be found by looking for the
    // first JSON-like character.
    const QString pasted = "[10:42, 7/3/2026] Centro: " + whatsAppMessage(compact) + "\nGracias";
    const QString cleaned = WhatsAppMessages::limpiarPegado(pasted);
    // Cleaning must return the receipt exactly, with nothing of the message around it left over.
    EXPECT_EQ(cleaned, compact);
    EXPECT_EQ(TransferDocument::readReceipt(cleaned).lines.size(), 2);
}

}  // namespace

TEST(TransferDocumentReading, AReferenceIsReadWithoutTheBlanksAroundIt) {
    // Two blanks in front, a blank and a tab behind. Trimming is also why a reference made of
    // blanks alone counts as missing in the refusal tables.
    const auto padded = [](Json& d) { d["referencia"] = "  LAE-00007 \t"; };
    EXPECT_EQ(TransferDocument::readShipment(shipmentWith(padded)).reference, "LAE-00007");
    EXPECT_EQ(TransferDocument::readReceipt(receiptWith(padded)).reference, "LAE-00007");
}
