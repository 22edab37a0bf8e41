/*
 * Turns a transfer and its lines into JSON text, and such text back into structs. Writing copies
 * fields into an ordered JSON object, so members come out in the order they are assigned. Reading
 * goes through objectIn, which bounds the text before parsing it, and then through Members, which
 * hands out typed values or throws UserError. Members points into the parsed document, so that
 * document must outlive it. The date and branch comparisons on the structs let the repository tell
 * apart transfers that share a reference.
 */
#include "data/stock/transfer_document.h"

#include "core/date_time_text.h"
#include "core/json_limits.h"
#include "core/user_error.h"

#include <QSet>

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using Json = nlohmann::ordered_json;

// A document is three levels deep; a hand-made one may hold a little more.
constexpr int kMaxDepth = 16;
// Needed besides the byte limit: a list of one-digit numbers spends two bytes per value, so 8 MB
// of text could hold some four million of them.
constexpr std::size_t kMaxValues = 500'000;

// Defaults for a line whose category or unit is absent or null. An empty text in the document is
// kept as empty and does not get them.
const QString kGeneral = QStringLiteral("General");
const QString kUnidad = QStringLiteral("Unidad");

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString textOf(const std::string& text) {
    return QString::fromStdString(text);
}

// The compact form has no line breaks or spaces between members; the other is indented by two
// spaces.
QString written(const Json& document, bool compact) {
    return textOf(compact ? document.dump() : document.dump(2));
}

// The document's top-level object, or a refusal with `notOurs`.
Json objectIn(const QString& text, const QString& notOurs) {
    // The limit is in UTF-8 bytes, not characters: an accented letter counts as two.
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > TransferDocument::kMaxBytes)
        throw UserError(notOurs);
    // A view without a copy, so `bytes` has to live until the parse is over.
    const std::string_view body(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (JsonLimits(kMaxDepth, kMaxValues).check(body) != JsonLimits::Verdict::fine)
        throw UserError(notOurs);
    // With exceptions off, broken JSON gives a discarded value. That is not an object, so the next
    // test refuses it together with valid JSON of another shape, such as a list.
    Json document = Json::parse(body, nullptr, false);
    if (!document.is_object())
        throw UserError(notOurs);
    return document;
}

// The known members of one object of a document: a member of the wrong type,
// or a number no shop writes, refuses the whole document.
class Members {
public:
    // Keeps a pointer to the object, not a copy. `damaged` is the opening of the sentence that
    // refuse completes.
    Members(const Json& object, const QString& damaged) : object_(&object), damaged_(damaged) {}

    // A member that is null counts as missing, so the readers below fall back to their defaults
    // for it instead of refusing.
    const Json* find(const char* key) const {
        const auto found = object_->find(key);
        return found == object_->end() || found->is_null() ? nullptr : &*found;
    }

    QString text(const char* key, const QString& missing = {}) const {
        const Json* value = find(key);
        if (!value)
            return missing;
        if (!value->is_string())
            refuse(key, QStringLiteral("no es un texto"));
        return textOf(value->get<std::string>());
    }

    // A missing number reads as 0. That is why a line without "qty" is later dropped by keptLines,
    // and a document without "formato" passes the version test.
    double number(const char* key) const {
        const Json* value = find(key);
        if (!value)
            return 0;
        if (!value->is_number())
            refuse(key, QStringLiteral("no es un número"));
        const double number = value->get<double>();
        // The bound applies to both signs and includes the limit itself: 1e12 is accepted,
        // anything larger refuses the document.
        if (!std::isfinite(number) || std::abs(number) > TransferDocument::kLargestNumber)
            refuse(key, QStringLiteral("trae un número fuera de lo posible"));
        return number;
    }

    double notNegative(const char* key) const {
        const double value = number(key);
        if (value < 0)
            refuse(key, QStringLiteral("no puede ser negativo"));
        return value;
    }

    // Only the JSON value true.
    bool isTrue(const char* key) const {
        const Json* value = find(key);
        return value && value->is_boolean() && value->get<bool>();
    }

    // Every element an object; missing counts as empty.
    QList<Members> objects(const char* key, const QString& notAnObject) const {
        const Json* value = find(key);
        if (!value)
            return {};
        if (!value->is_array())
            refuse(key, QStringLiteral("no es una lista"));
        QList<Members> elements;
        for (const Json& element : *value) {
            if (!element.is_object())
                throw UserError(damaged_ + notAnObject);
            elements.append(Members(element, damaged_));
        }
        return elements;
    }

    // Throws in all cases; being noreturn lets callers use the value right after their check. For
    // a negative cost the sentence ends in: «cost» no puede ser negativo.
    [[noreturn]] void refuse(const char* key, const QString& why) const {
        throw UserError(damaged_ + QStringLiteral("«") + QLatin1String(key) + QStringLiteral("» ") +
                        why + u'.');
    }

private:
    const Json* object_;
    QString damaged_;
};

// "tipo" as text; anything else says no kind we know.
QString kindOf(const Json& document) {
    // Looks at the raw object and not through Members, because a "tipo" of the wrong type should
    // lead to the "not a shipment" refusal, not to the "damaged" one.
    const auto kind = document.find("tipo");
    return kind != document.end() && kind->is_string() ? textOf(kind->get<std::string>())
                                                       : QString();
}

Json shipmentLine(const TransferLine& line) {
    Json object = Json::object();
    object["code"] = utf8(line.code);
    object["name"] = utf8(line.name);
    object["category"] = utf8(line.category);
    object["unit"] = utf8(line.unit);
    object["cost"] = line.cost;
    object["price"] = line.price;
    object["exempt"] = line.exempt;
    object["qty"] = line.qty;
    return object;
}

// Cost and price may not be below 0, but a negative quantity is let through here: keptLines drops
// such a line instead of refusing the document.
TransferLine shipmentLineOf(const Members& members) {
    TransferLine line;
    line.code = members.text("code");
    line.name = members.text("name");
    line.category = members.text("category", kGeneral);
    line.unit = members.text("unit", kUnidad);
    line.cost = members.notNegative("cost");
    line.price = members.notNegative("price");
    line.exempt = members.isTrue("exempt");
    line.qty = members.number("qty");
    return line;
}

// The lines that move stock; each needs a code of its own, since both ends
// find the product by it.
QList<TransferLine> keptLines(const QList<Members>& objects) {
    QList<TransferLine> kept;
    QSet<QString> codes;
    for (const Members& object : objects) {
        const TransferLine line = shipmentLineOf(object);
        // Tested after the whole line was read and before its code is looked at. A line with
        // quantity 0 may lack a code or repeat one, yet a member of the wrong type in it still
        // refuses the document.
        if (line.qty <= 0)
            continue;
        if (line.code.trimmed().isEmpty())
            throw UserError(QStringLiteral("El traslado trae un producto sin código."));
        if (codes.contains(line.code))
            throw UserError(QStringLiteral("El traslado trae dos veces el producto ") + line.code +
                            u'.');
        codes.insert(line.code);
        kept.append(line);
    }
    return kept;
}

// A reference is read without the blanks around it, so that a document
// edited by hand never slips past the check of what is already recorded.
QString referenceIn(const Members& members, const QString& missing) {
    const QString reference = members.text("referencia").trimmed();
    if (reference.isEmpty())
        throw UserError(missing);
    return reference;
}

bool sameMoment(const QString& one, const QString& other) {
    // Compares moments, not texts, so two spellings of one moment match. Testing the first for
    // validity is enough, since an invalid date never equals a valid one.
    const QDateTime first = DateTimeText::parseIsoLocal(one);
    return first.isValid() && first == DateTimeText::parseIsoLocal(other);
}

}  // namespace

bool TransferShipment::leftAt(const QString& storedDate) const {
    return sameMoment(date, storedDate);
}

bool TransferShipment::isFrom(const QString& branch) const {
    return origin.trimmed().compare(branch.trimmed(), Qt::CaseInsensitive) == 0;
}

bool TransferReceipt::isAbout(const QString& storedDate) const {
    // An empty or unreadable dispatch date accepts any stored date, which leaves the match to the
    // reference alone.
    if (!DateTimeText::parseIsoLocal(dispatchedAt).isValid())
        return true;
    return sameMoment(dispatchedAt, storedDate);
}

QString TransferDocument::shipment(const TransferRow& transfer, const QList<TransferLine>& lines,
                                   const QString& origin) {
    // The top-level names here must stay those that readShipment asks for, and the names inside a
    // line those of shipmentLineOf.
    Json document = Json::object();
    document["formato"] = 1;
    document["tipo"] = "envio";
    document["referencia"] = utf8(transfer.reference);
    document["fecha"] = utf8(DateTimeText::isoLocal(transfer.date));
    document["origen"] = utf8(origin);
    document["destino"] = utf8(transfer.otherCompany);
    document["despacho"] = utf8(transfer.userName);
    document["nota"] = utf8(transfer.note);
    Json lineObjects = Json::array();
    for (const TransferLine& line : lines)
        lineObjects.push_back(shipmentLine(line));
    document["lineas"] = std::move(lineObjects);
    return written(document, false);
}

QString TransferDocument::receipt(const TransferRow& transfer, const QList<TransferLine>& lines,
                                  bool compact) {
    Json document = Json::object();
    document["formato"] = 1;
    document["tipo"] = "acuse";
    document["referencia"] = utf8(transfer.reference);
    // The dispatch date goes back to the sender, whose isAbout compares it with its own stored
    // date to recognise the transfer.
    document["fecha"] = utf8(DateTimeText::isoLocal(transfer.date));
    document["recibido"] = utf8(transfer.receivedAt);
    document["recibe"] = utf8(transfer.receivedBy);
    document["nota"] = utf8(transfer.note);
    Json lineObjects = Json::array();
    for (const TransferLine& line : lines) {
        Json object = Json::object();
        object["code"] = utf8(line.code);
        // "recibido" has two meanings by level: at the top it is the moment of receipt, as text;
        // inside a line it is a quantity.
        object["recibido"] = line.receivedQty;
        object["quebrado"] = line.damagedQty;
        lineObjects.push_back(std::move(object));
    }
    document["lineas"] = std::move(lineObjects);
    return written(document, compact);
}

TransferShipment TransferDocument::readShipment(const QString& text) {
    const Json document =
        objectIn(text, QStringLiteral("Ese archivo no es un traslado de Tavrin."));
    const Members members(document, QStringLiteral("El archivo del traslado está dañado: "));
    const QString kind = kindOf(document);
    // An acknowledgement gets its own sentence because it is a real document opened in the wrong
    // place; any other kind gets the general one.
    if (kind == QStringLiteral("acuse"))
        throw UserError(
            QStringLiteral("Ese archivo es un acuse de recibo, no un envío. "
                           "Importalo desde el traslado que vos mandaste."));
    if (kind != QStringLiteral("envio"))
        throw UserError(QStringLiteral("Ese archivo no es un envío de traslado."));
    if (members.number("formato") > 1)
        throw UserError(
            QStringLiteral("Ese archivo viene de una versión más nueva de Tavrin. "
                           "Actualizá este equipo para poder leerlo."));
    TransferShipment shipment;
    shipment.reference =
        referenceIn(members, QStringLiteral("El archivo no trae el número del traslado."));
    // Without a date the shipment is taken to have left at the moment of reading.
    shipment.date = members.text("fecha", DateTimeText::isoLocalNow());
    shipment.origin = members.text("origen");
    shipment.dispatcher = members.text("despacho");
    shipment.note = members.text("nota");
    shipment.lines = keptLines(
        members.objects("lineas", QStringLiteral("una de sus líneas no es un producto.")));
    return shipment;
}

TransferReceipt TransferDocument::readReceipt(const QString& text) {
    const Json document = objectIn(text, QStringLiteral("Ese archivo no es un acuse de Tavrin."));
    const Members members(document, QStringLiteral("El acuse del traslado está dañado: "));
    if (kindOf(document) != QStringLiteral("acuse"))
        throw UserError(QStringLiteral("Ese archivo no es un acuse de recibo."));
    TransferReceipt receipt;
    receipt.reference =
        referenceIn(members, QStringLiteral("El acuse no trae el número del traslado."));
    // No default on purpose: an empty date is what makes isAbout fall back on the reference, while
    // the current time would match no stored transfer.
    receipt.dispatchedAt = members.text("fecha");
    receipt.receivedAt = members.text("recibido", DateTimeText::isoLocalNow());
    receipt.receivedBy = members.text("recibe");
    for (const Members& object :
         members.objects("lineas", QStringLiteral("una de sus líneas no es un producto."))) {
        // Lines are taken as they come, with no test for negative quantities or unknown codes; the
        // importer compares them with the lines that were sent.
        receipt.lines.append({.code = object.text("code"),
                              .received = object.number("recibido"),
                              .damaged = object.number("quebrado")});
    }
    return receipt;
}

QString TransferDocument::shipmentName(const QString& reference) {
    return reference + QStringLiteral(".tavrinenvio");
}

QString TransferDocument::receiptName(const QString& reference) {
    return reference + QStringLiteral(".tavrinacuse");
}
