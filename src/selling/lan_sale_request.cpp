/*
 * Turns a SaleRequest into the JSON a register sends and rebuilds one from it. Sale items and
 * payments go both ways through field tables that pair a JSON key with a record member, so writing
 * and reading share the same names. On the way in, Members wraps one JSON object at a time and
 * throws UserError at the first value that does not fit, so no half-read sale is ever returned.
 * The top-level members, which are read first, and the stock needs are spelled out by hand in both
 * directions.
 */
#include "selling/lan_sale_request.h"

#include "core/user_error.h"

#include <QUuid>

#include <cmath>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

namespace {

using Json = LanCodec::Json;

// Goes through UTF-8, the encoding the JSON library expects in its strings.
Json textOf(const QString& text) {
    return text.toStdString();
}

// No id is written as an explicit null, so the key is still present in the object.
Json idOf(const std::optional<qint64>& id) {
    return id ? Json(*id) : Json();
}

// Adds the closing full stop itself, so callers pass a clause without one.
[[noreturn]] void reject(const QString& problem) {
    throw UserError(QStringLiteral("La venta que mandó la caja no es válida: ") + problem + u'.');
}

// The members of one object of the request, each read as the kind and size it
// must have; `subject` names the object in the refusal ("la línea 2").
class Members {
public:
    // Keeps a reference to the object, not a copy, so the JSON must outlive this reader. The check
    // uses subject_ because the parameter has already been moved from.
    Members(const Json& object, QString subject) : object_(object), subject_(std::move(subject)) {
        if (!object_.is_object())
            reject(subject_ + QStringLiteral(" no es un objeto"));
    }

    QString text(const char* key, qsizetype maxLength) const {
        const Json& value = member(key);
        if (!value.is_string())
            refuse(key, QStringLiteral("debe ser un texto"));
        const QString text = QString::fromStdString(value.get<std::string>());
        // Counts UTF-16 units, not bytes: with a limit of 500, a text of 500 passes and 501 is
        // refused, and an emoji outside the basic plane counts as two.
        if (text.size() > maxLength)
            refuse(key, QStringLiteral("pasa de %1 caracteres").arg(maxLength));
        return text;
    }

    double number(const char* key) const {
        const Json& value = member(key);
        // Integers count as numbers too, so 5 reads as 5.0; infinities and NaN are kept out of the
        // amounts.
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            refuse(key, QStringLiteral("debe ser un número"));
        return value.get<double>();
    }

    // An absent member and a null one both give nullopt; a value of another kind, such as a text,
    // is still refused.
    std::optional<double> optionalNumber(const char* key) const {
        if (member(key).is_null())
            return std::nullopt;
        return number(key);
    }

    qint64 integer(const char* key) const {
        const Json& value = member(key);
        // The library can hold an integer as unsigned 64-bit, and one above the signed maximum
        // would turn negative in the conversion below: 9223372036854775808 is refused here. A
        // value written as 3.0 is a floating number and is refused as well.
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() &&
             value.get<std::uint64_t>() >
                 static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())))
            refuse(key, QStringLiteral("debe ser un número entero"));
        return value.get<std::int64_t>();
    }

    // Null, or a row id above 0.
    std::optional<qint64> id(const char* key) const {
        if (member(key).is_null())
            return std::nullopt;
        const qint64 id = integer(key);
        if (id <= 0)
            refuse(key, QStringLiteral("debe ser mayor que cero"));
        return id;
    }

    bool flag(const char* key) const {
        const Json& value = member(key);
        if (!value.is_boolean())
            refuse(key, QStringLiteral("debe ser true o false"));
        return value.get<bool>();
    }

    // Tells an absent member from a null one, which the other readers treat alike; a null member
    // counts as present.
    bool has(const char* key) const { return object_.contains(key); }

    // The overload is chosen by the type of the record member being filled, which lets recordOf
    // read any table without naming a kind per field.
    void into(const char* key, std::optional<qint64>& value) const { value = id(key); }
    void into(const char* key, QString& value) const {
        value = text(key, LanSaleRequest::kMaxText);
    }
    void into(const char* key, double& value) const { value = number(key); }
    void into(const char* key, bool& value) const { value = flag(key); }

    // The result refers into the request itself and lives only as long as it does. An empty list
    // passes, an absent one does not.
    const Json& list(const char* key, qsizetype maxSize) const {
        const Json& value = member(key);
        if (!value.is_array())
            refuse(key, QStringLiteral("debe ser una lista"));
        if (value.size() > static_cast<size_t>(maxSize))
            refuse(key, QStringLiteral("pasa de %1 elementos").arg(maxSize));
        return value;
    }

private:
    const Json& member(const char* key) const {
        // One shared null stands in for every absent member: required readers then fail their kind
        // check and optional ones see no value. It is static so that the returned reference stays
        // valid.
        static const Json kMissing;
        const auto found = object_.find(key);
        return found == object_.end() ? kMissing : *found;
    }

    // Builds sentences such as "«qty» en la línea 2 debe ser un número", to which reject adds the
    // opening and the full stop.
    [[noreturn]] void refuse(const char* key, const QString& problem) const {
        reject(QStringLiteral("«%1» en %2 %3").arg(QLatin1String(key), subject_, problem));
    }

    const Json& object_;
    QString subject_;
};

// A member of a record as the request carries it, under `key`. Texts are
// refused past `LanSaleRequest::kMaxText`.
template <typename Record>
struct WireField {
    using Member = std::variant<std::optional<qint64> Record::*, QString Record::*,
                                double Record::*, bool Record::*>;

    const char* key;
    // The alternative held here selects both the wireValue and the Members::into overload, so a
    // new kind of field needs an entry in the variant and one overload of each.
    Member member;
};

Json wireValue(const std::optional<qint64>& id) {
    return idOf(id);
}

Json wireValue(const QString& text) {
    return textOf(text);
}

Json wireValue(double number) {
    return number;
}

Json wireValue(bool flag) {
    return flag;
}

// The fields of a record, named by the record itself and never deduced from
// the table.
template <typename Record>
using WireFields = std::span<const WireField<std::type_identity_t<Record>>>;

// Visiting the member pointer gives its exact type, which picks the wireValue overload for that
// field.
template <typename Record>
Json objectOf(const Record& record, WireFields<Record> fields) {
    Json object = Json::object();
    for (const WireField<Record>& field : fields)
        std::visit([&](auto member) { object[field.key] = wireValue(record.*member); },
                   field.member);
    return object;
}

// Reads the fields in their order, so the first wrong one is the one refused.
template <typename Record>
Record recordOf(const Members& read, WireFields<Record> fields) {
    // A member that no table entry names keeps what default construction gave it and is not
    // reported.
    Record record;
    for (const WireField<Record>& field : fields)
        std::visit([&](auto member) { read.into(field.key, record.*member); }, field.member);
    return record;
}

// The keys are the wire format shared by both PCs, and the order is the order of checking. Adding
// a text, number or flag makes it required, so a sender that omits it is refused; an id left out
// reads as none.
const WireField<SaleItem> kItemFields[] = {
    {"productId", &SaleItem::productId},
    {"variantId", &SaleItem::variantId},
    {"code", &SaleItem::code},
    {"name", &SaleItem::name},
    {"qty", &SaleItem::qty},
    {"price", &SaleItem::price},
    {"listPrice", &SaleItem::listPrice},
    {"discount", &SaleItem::discount},
    {"exempt", &SaleItem::exempt},
    {"promo", &SaleItem::promo},
    {"unitName", &SaleItem::unitName},
    {"unitFactor", &SaleItem::unitFactor},
    {"serial", &SaleItem::serial},
};

const WireField<SalePayment> kPaymentFields[] = {
    {"method", &SalePayment::method},
    {"amount", &SalePayment::amount},
    {"note", &SalePayment::note},
};

Json needJson(const StockGuard::Need& need) {
    Json guarded = Json::object();
    guarded["productId"] = need.productId;
    guarded["variantId"] = idOf(need.variantId);
    guarded["name"] = textOf(need.name);
    guarded["quantity"] = need.quantity;
    return guarded;
}

StockGuard::Need needOf(const Json& guarded, qsizetype number) {
    const Members read(guarded, QStringLiteral("la existencia %1").arg(number));
    StockGuard::Need need;
    // Members::id refuses 0 and negatives on its own, so a 0 at this point can only mean that the
    // product was null or absent.
    need.productId = read.id("productId").value_or(0);
    if (need.productId == 0)
        reject(QStringLiteral("la existencia %1 no nombra su producto").arg(number));
    need.variantId = read.id("variantId");
    need.name = read.text("name", LanSaleRequest::kMaxText);
    need.quantity = read.number("quantity");
    return need;
}

QString keyOf(const Members& read) {
    const QString key = read.text("key", LanSaleRequest::kMaxText);
    // Text that is no UUID parses to the null UUID, so an empty key is refused too. The key is
    // returned as it was sent, not normalised, because SaleRecorder looks it up by that exact
    // text.
    if (QUuid::fromString(key).isNull())
        reject(QStringLiteral("su clave no es un UUID"));
    return key;
}

}  // namespace

Json LanSaleRequest::toJson(const QString& op, const SaleRequest& request) {
    const SaleOptions& options = request.options;
    Json sale = LanCodec::request(op);
    sale["key"] = textOf(request.key);
    sale["customerId"] = idOf(request.customerId);
    sale["fiscalInvoice"] = request.fiscalInvoice;
    sale["customerName"] = textOf(options.customerName);
    sale["customerRtn"] = textOf(options.customerRtn);
    sale["userId"] = idOf(options.userId);
    sale["userName"] = textOf(options.userName);
    sale["discount"] = options.discount;
    sale["tip"] = options.tip;
    sale["pointsRedeemed"] = options.pointsRedeemed;
    // Null means no amount paid was given, which stays distinct from a paid amount of 0.
    sale["paid"] = options.paid ? Json(*options.paid) : Json();
    sale["change"] = options.change;
    sale["note"] = textOf(options.note);
    Json payments = Json::array();
    for (const SalePayment& payment : options.payments)
        payments.push_back(objectOf(payment, kPaymentFields));
    sale["payments"] = std::move(payments);
    Json items = Json::array();
    for (const SaleItem& item : request.items)
        items.push_back(objectOf(item, kItemFields));
    sale["items"] = std::move(items);
    // Written even when empty, so a present but empty list says that nothing is guarded.
    Json guard = Json::array();
    for (const StockGuard::Need& need : request.stockGuard.needs())
        guard.push_back(needJson(need));
    sale["stockGuard"] = std::move(guard);
    return sale;
}

SaleRequest LanSaleRequest::fromJson(const Json& request) {
    const Members read(request, QStringLiteral("la venta"));
    SaleRequest sale;
    sale.key = keyOf(read);
    sale.customerId = read.id("customerId");
    sale.fiscalInvoice = read.flag("fiscalInvoice");
    SaleOptions& options = sale.options;
    options.customerName = read.text("customerName", kMaxText);
    options.customerRtn = read.text("customerRtn", kMaxText);
    options.userId = read.id("userId");
    options.userName = read.text("userName", kMaxText);
    options.discount = read.number("discount");
    options.tip = read.number("tip");
    const qint64 points = read.integer("pointsRedeemed");
    // Checked while still 64 bits wide: 2147483648 is refused here instead of being altered by the
    // cast to int.
    if (points < 0 || points > std::numeric_limits<int>::max())
        reject(QStringLiteral("«pointsRedeemed» está fuera de rango"));
    options.pointsRedeemed = static_cast<int>(points);
    options.paid = read.optionalNumber("paid");
    // A register of an older version sends no change.
    options.change = read.optionalNumber("change").value_or(0);
    // The sale's own note may reach kMaxNote, while a payment's note is read through the table and
    // stops at kMaxText.
    options.note = read.text("note", kMaxNote);
    qsizetype number = 0;
    // The size limit is checked before any element is read. Numbering starts at 1, so the second
    // payment is refused as "el pago 2".
    for (const Json& payment : read.list("payments", kMaxPayments))
        options.payments.append(recordOf<SalePayment>(
            Members(payment, QStringLiteral("el pago %1").arg(++number)), kPaymentFields));
    number = 0;
    for (const Json& line : read.list("items", kMaxLines))
        sale.items.append(recordOf<SaleItem>(
            Members(line, QStringLiteral("la línea %1").arg(++number)), kItemFields));
    // A register of an older version guards no stock.
    if (read.has("stockGuard")) {
        number = 0;
        // Only an absent member skips the guard; a null here is refused because it is not a list.
        for (const Json& need : read.list("stockGuard", kMaxLines))
            sale.stockGuard.add(needOf(need, ++number));
    }
    return sale;
}
