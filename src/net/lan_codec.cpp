/*
 * Turns requests, values and rows into JSON and back. The request builders start from request,
 * which sets the op and the transaction, and add their arguments through the encode methods. The
 * readers fetch fields through member, which gives null for an absent key, so that absent and null
 * mean the same to them. Input of the wrong form ends in refuse, which throws a UserError, so a
 * caller gets a whole result or none. No state is kept between calls.
 */
#include "net/lan_codec.h"

#include "core/user_error.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Values are scalars; nesting beyond this is refused instead of recursed into.
constexpr int kMaxDepth = 16;

// JSON has no type for bytes, so an object with this key stands for them.
const char kBytesKey[] = "$bytes";
const char kRowsAsKey[] = "rowsAs";
const char kArrays[] = "arrays";

// Being noreturn, it lets the checks below run on without an else or a return after the call.
[[noreturn]] void refuse(const QString& detail) {
    throw UserError(QStringLiteral("La solicitud de la caja no es válida: %1.").arg(detail));
}

// Empty text becomes an empty QString that is not null, which keeps it apart from the null one
// that optionalText gives for an absent field.
QString fromJsonText(const std::string& text) {
    return text.empty() ? QStringLiteral("") : QString::fromStdString(text);
}

// An empty result passes too: all_of then never runs the test, and first() is not reached.
bool shareColumns(const Rows& rows) {
    return std::all_of(rows.cbegin(), rows.cend(),
                       [&rows](const Row& row) { return row.columns() == rows.first().columns(); });
}

}  // namespace

LanCodec::Json LanCodec::encodeValue(const QVariant& value) {
    // Catches nulls that carry a type as well, before the switch goes by that type.
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        // The bytes 1 and 2 go out as {"$bytes": "AQI="}.
        case QMetaType::QByteArray: {
            Json bytes = Json::object();
            bytes[kBytesKey] = value.toByteArray().toBase64().toStdString();
            return bytes;
        }
        // Strings must be caught here: the integer attempt below would turn "007" into 7.
        case QMetaType::QString:
            return text(value.toString());
        case QMetaType::ULongLong:
            // Past 9223372036854775807 the number does not fit a qint64 and goes as a double,
            // which may round it.
            if (value.toULongLong() > static_cast<quint64>(std::numeric_limits<qint64>::max()))
                return static_cast<double>(value.toULongLong());
            break;
        default:
            break;
    }
    // Types without a case of their own, such as int, go as an integer when they convert to one
    // and as text otherwise.
    bool isInteger = false;
    const qint64 number = value.toLongLong(&isInteger);
    if (isInteger)
        return number;
    return text(value.toString());
}

QVariant LanCodec::decodeValue(const Json& value) {
    // A value on its own starts at depth 0. Those in lists and rows start at 1, since their
    // container is already one level.
    return decodeValue(value, 0);
}

QVariant LanCodec::decodeValue(const Json& value, int depth) {
    // Depth 16 still passes and 17 is refused.
    if (depth > kMaxDepth)
        refuse(QStringLiteral("un valor está anidado demasiado hondo"));
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return QVariant();
        case Json::value_t::boolean:
            return value.get<bool>();
        case Json::value_t::number_integer:
            return static_cast<qint64>(value.get<std::int64_t>());
        // The JSON parser stores integers without a minus sign as unsigned, so an ordinary 5 comes
        // through here and must end as a qint64 like the negative ones.
        case Json::value_t::number_unsigned: {
            const auto n = value.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
                return static_cast<double>(n);
            return static_cast<qint64>(n);
        }
        case Json::value_t::number_float:
            return value.get<double>();
        case Json::value_t::string:
            return fromJsonText(value.get_ref<const std::string&>());
        case Json::value_t::binary:
            refuse(QStringLiteral("un valor tiene una forma desconocida"));
        case Json::value_t::array: {
            QVariantList list;
            for (const Json& element : value)
                list.append(decodeValue(element, depth + 1));
            return list;
        }
        case Json::value_t::object:
            break;
    }
    // This key alone decides: an object that has it is read as bytes and its other keys are
    // ignored. Objects without it become maps.
    if (value.contains(kBytesKey)) {
        const Json& encoded = value.at(kBytesKey);
        if (!encoded.is_string())
            refuse(QStringLiteral("un valor $bytes no es texto"));
        // By default Qt skips characters that are not base64 and would return other bytes than
        // were sent, so decoding is told to abort.
        const auto decoded =
            QByteArray::fromBase64Encoding(QByteArray::fromStdString(encoded.get<std::string>()),
                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            refuse(QStringLiteral("un valor $bytes no está en base64"));
        // Empty text stands for zero bytes, which must come back as an empty array and not as a
        // null one.
        return decoded.decoded.isNull() ? QByteArray("") : decoded.decoded;
    }
    QVariantMap map;
    for (const auto& [key, element] : value.items())
        map.insert(fromJsonText(key), decodeValue(element, depth + 1));
    return map;
}

LanCodec::Json LanCodec::encodeList(const QVariantList& values) {
    Json list = Json::array();
    for (const QVariant& value : values)
        list.push_back(encodeValue(value));
    return list;
}

QVariantList LanCodec::decodeList(const Json& values) {
    // The request builders send null for an empty argument list, so null reads as an empty one.
    if (values.is_null())
        return {};
    if (!values.is_array())
        refuse(QStringLiteral("una lista de valores no es una lista"));
    QVariantList list;
    list.reserve(static_cast<qsizetype>(values.size()));
    for (const Json& value : values)
        list.append(decodeValue(value, 1));
    return list;
}

LanCodec::Json LanCodec::encodeRow(const Row& row) {
    Json object = Json::object();
    for (qsizetype i = 0; i < row.size(); ++i)
        object[row.columns().at(i).toStdString()] = encodeValue(row.values().at(i));
    return object;
}

Row LanCodec::decodeRow(const Json& row) {
    if (!row.is_object())
        refuse(QStringLiteral("una fila no es un objeto"));
    Row decoded;
    for (const auto& [column, value] : row.items())
        decoded.insert(fromJsonText(column), decodeValue(value, 1));
    return decoded;
}

LanCodec::Json LanCodec::encodeRows(const Rows& rows, RowShape shape) {
    // The compact shape has one list of columns for all rows, so rows that differ go as objects
    // even when arrays were asked for.
    if (shape == RowShape::arrays && shareColumns(rows))
        return encodeRowArrays(rows);
    Json list = Json::array();
    for (const Row& row : rows)
        list.push_back(encodeRow(row));
    return list;
}

// Two rows with id and name become {"columns": ["id", "name"], "rows": [[1, "A"], [2, "B"]]}, so
// the names are sent once. Without rows, both lists are empty.
LanCodec::Json LanCodec::encodeRowArrays(const Rows& rows) {
    Json columns = Json::array();
    if (!rows.isEmpty()) {
        for (const QString& column : rows.first().columns())
            columns.push_back(text(column));
    }
    Json values = Json::array();
    for (const Row& row : rows)
        values.push_back(encodeList(row.values()));
    Json table = Json::object();
    table["columns"] = std::move(columns);
    table["rows"] = std::move(values);
    return table;
}

Rows LanCodec::decodeRows(const Json& rows) {
    if (rows.is_null())
        return {};
    // The JSON type tells the shapes apart: an object holds columns and rows, a list holds one
    // object per row.
    if (rows.is_object())
        return decodeRowArrays(rows);
    if (!rows.is_array())
        refuse(QStringLiteral("las filas no son una lista"));
    Rows decoded;
    decoded.reserve(static_cast<qsizetype>(rows.size()));
    // The rows of one result carry the same columns: their names are read once.
    std::vector<std::string> keys;
    // Shared by consecutive rows with the same keys. It is null before the first row and after one
    // whose names collided, which makes the next row read its keys anew.
    std::shared_ptr<const RowColumns> columns;
    for (const Json& row : rows) {
        if (!row.is_object())
            refuse(QStringLiteral("una fila no es un objeto"));
        // The sizes are compared first because std::equal gets no end for the row and would run
        // past a shorter one. Keys must also match in order, as values are stored by position.
        const bool sameKeys =
            columns && row.size() == keys.size() &&
            std::equal(keys.cbegin(), keys.cend(), row.items().begin(),
                       [](const std::string& key, const auto& item) { return key == item.key(); });
        if (!sameKeys) {
            keys.clear();
            QStringList names;
            for (const auto& item : row.items()) {
                keys.push_back(item.key());
                names << fromJsonText(item.key());
            }
            if (QSet<QString>(names.cbegin(), names.cend()).size() != names.size()) {
                // Keys that read as the same name: the row keeps the last value of each.
                columns.reset();
                decoded.append(decodeRow(row));
                continue;
            }
            columns = std::make_shared<RowColumns>(names);
        }
        // Walks the items in the same order as the keys were compared, so each value lands under
        // its own column.
        QVariantList values;
        values.reserve(static_cast<qsizetype>(row.size()));
        for (const auto& item : row.items())
            values.append(decodeValue(item.value(), 1));
        decoded.append(Row(columns, std::move(values)));
    }
    return decoded;
}

Rows LanCodec::decodeRowArrays(const Json& rows) {
    // A missing list reads as no names, and then only rows without values pass the size check
    // below.
    const QStringList names = optionalTextList(rows, "columns");
    const Json& values = member(rows, "rows");
    if (!values.is_array())
        refuse(QStringLiteral("«rows» debe ser una lista"));
    // Names given twice keep their first place and their last value, as in
    // a row read from the file.
    const bool distinct = QSet<QString>(names.cbegin(), names.cend()).size() == names.size();
    // With repeated names the rows cannot share one column list; they are merged one at a time and
    // this stays empty.
    const auto columns = std::make_shared<const RowColumns>(distinct ? names : QStringList());
    Rows decoded;
    decoded.reserve(static_cast<qsizetype>(values.size()));
    for (const Json& row : values) {
        // Position is all that ties a value to its column, so a row that is too short or too long
        // cannot be read.
        if (!row.is_array() || row.size() != static_cast<std::size_t>(names.size()))
            refuse(QStringLiteral("una fila no trae un valor por columna"));
        if (!distinct) {
            Row merged;
            // Columns a, b, a with the values 1, 2, 3 give a = 3 and b = 2.
            for (qsizetype i = 0; i < names.size(); ++i)
                merged.insert(names.at(i), decodeValue(row.at(static_cast<std::size_t>(i)), 1));
            decoded.append(merged);
            continue;
        }
        QVariantList list;
        list.reserve(names.size());
        for (const Json& value : row)
            list.append(decodeValue(value, 1));
        decoded.append(Row(columns, std::move(list)));
    }
    return decoded;
}

std::string LanCodec::dumped(const Json& value) {
    // Text that is not valid UTF-8 gets replacement characters; the library's default handler
    // would throw instead.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

LanCodec::Json LanCodec::encodeConflict(std::optional<ConflictRule> conflict) {
    if (!conflict)
        return nullptr;
    // The enum's number itself is sent, so the numbering of ConflictRule is part of the protocol
    // and both ends must agree on it.
    return static_cast<int>(*conflict);
}

std::optional<ConflictRule> LanCodec::decodeConflict(const Json& code) {
    if (code.is_null())
        return std::nullopt;
    // Compared in 64 bits before the cast to int: 4294967296, narrowed first, could pass as 0.
    if (!code.is_number_integer() || code.get<std::int64_t>() < 0 || code.get<std::int64_t>() > 4)
        refuse(QStringLiteral("el código de conflicto no es de 0 a 4"));
    return static_cast<ConflictRule>(code.get<int>());
}

LanCodec::Json LanCodec::request(const QString& op, const QString& txn) {
    Json object = Json::object();
    object["op"] = text(op);
    // Outside a transaction the key is left out altogether.
    if (!txn.isEmpty())
        object["txn"] = text(txn);
    return object;
}

LanCodec::Json LanCodec::query(const QString& txn, const QString& table,
                               const QueryOptions& options) {
    Json object = request(QStringLiteral("query"), txn);
    object["table"] = text(table);
    object["distinct"] = options.distinct;
    // An empty column list goes as null, which optionalTextList turns back into an empty list.
    if (options.columns.isEmpty()) {
        object["columns"] = nullptr;
    } else {
        Json columns = Json::array();
        for (const QString& column : options.columns)
            columns.push_back(text(column));
        object["columns"] = columns;
    }
    object["where"] = textOrNull(options.where);
    object["whereArgs"] = options.whereArgs.isEmpty() ? Json() : encodeList(options.whereArgs);
    object["groupBy"] = textOrNull(options.groupBy);
    object["having"] = textOrNull(options.having);
    object["orderBy"] = textOrNull(options.orderBy);
    // Only an absent limit becomes null; a limit of 0 is sent as 0.
    object["limit"] = options.limit ? Json(*options.limit) : Json();
    object["offset"] = options.offset ? Json(*options.offset) : Json();
    return object;
}

LanCodec::Json LanCodec::insert(const QString& txn, const QString& table, const Row& values,
                                const QString& nullColumnHack,
                                std::optional<ConflictRule> conflict) {
    Json object = request(QStringLiteral("insert"), txn);
    object["table"] = text(table);
    object["values"] = encodeRow(values);
    object["nullColumnHack"] = textOrNull(nullColumnHack);
    object["conflict"] = encodeConflict(conflict);
    return object;
}

LanCodec::Json LanCodec::update(const QString& txn, const QString& table, const Row& values,
                                const QString& where, const QVariantList& whereArgs,
                                std::optional<ConflictRule> conflict) {
    Json object = request(QStringLiteral("update"), txn);
    object["table"] = text(table);
    object["values"] = encodeRow(values);
    object["where"] = textOrNull(where);
    object["whereArgs"] = whereArgs.isEmpty() ? Json() : encodeList(whereArgs);
    object["conflict"] = encodeConflict(conflict);
    return object;
}

LanCodec::Json LanCodec::remove(const QString& txn, const QString& table, const QString& where,
                                const QVariantList& whereArgs) {
    // The op on the wire is "delete", a reserved word in C++ that the method cannot be named
    // after.
    Json object = request(QStringLiteral("delete"), txn);
    object["table"] = text(table);
    object["where"] = textOrNull(where);
    object["whereArgs"] = whereArgs.isEmpty() ? Json() : encodeList(whereArgs);
    return object;
}

// The caller names the op, since requests that carry SQL text differ in nothing else.
LanCodec::Json LanCodec::statement(const QString& op, const QString& txn, const QString& sql,
                                   const QVariantList& args) {
    Json object = request(op, txn);
    object["sql"] = text(sql);
    object["args"] = args.isEmpty() ? Json() : encodeList(args);
    return object;
}

const LanCodec::Json& LanCodec::member(const Json& object, const char* key) {
    // Static because a reference to it is returned for an absent key. Otherwise the reference
    // points into the object passed in, which must outlive its use.
    static const Json kNull;
    if (!object.is_object())
        refuse(QStringLiteral("se esperaba un objeto"));
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

QString LanCodec::requiredText(const Json& object, const char* key) {
    const Json& value = member(object, key);
    // A missing field arrives as null and is refused here too; an empty text passes.
    if (!value.is_string())
        refuse(QStringLiteral("«%1» debe ser un texto").arg(QLatin1String(key)));
    return fromJsonText(value.get_ref<const std::string&>());
}

QString LanCodec::optionalText(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null())
        return {};
    if (!value.is_string())
        refuse(QStringLiteral("«%1» debe ser texto").arg(QLatin1String(key)));
    return fromJsonText(value.get_ref<const std::string&>());
}

std::optional<qint64> LanCodec::optionalInteger(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number_integer())
        refuse(QStringLiteral("«%1» debe ser un número entero").arg(QLatin1String(key)));
    // Must come before the read: as a signed number, 9223372036854775808 would turn negative.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        refuse(QStringLiteral("«%1» es demasiado grande").arg(QLatin1String(key)));
    return value.get<std::int64_t>();
}

bool LanCodec::optionalFlag(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null())
        return false;
    // Numbers are not taken as flags: a 1 is refused, not read as true.
    if (!value.is_boolean())
        refuse(QStringLiteral("«%1» debe ser true o false").arg(QLatin1String(key)));
    return value.get<bool>();
}

QStringList LanCodec::optionalTextList(const Json& object, const char* key) {
    const Json& value = member(object, key);
    if (value.is_null())
        return {};
    if (!value.is_array())
        refuse(QStringLiteral("«%1» debe ser una lista de textos").arg(QLatin1String(key)));
    QStringList list;
    for (const Json& element : value) {
        // The list as a whole may be null, but a null inside it is refused.
        if (!element.is_string())
            refuse(QStringLiteral("«%1» debe ser una lista de textos").arg(QLatin1String(key)));
        list.append(fromJsonText(element.get_ref<const std::string&>()));
    }
    return list;
}

QVariantList LanCodec::optionalList(const Json& object, const char* key) {
    return decodeList(member(object, key));
}

Row LanCodec::requiredRow(const Json& object, const char* key) {
    // A missing key comes as null, which is not an object, so decodeRow refuses it.
    return decodeRow(member(object, key));
}

std::optional<ConflictRule> LanCodec::conflict(const Json& object) {
    return decodeConflict(member(object, "conflict"));
}

// Reads back the fields that query writes, apart from op, txn and table, which are left to the
// caller. A key missing here gives the same options as one sent as null.
QueryOptions LanCodec::queryOptions(const Json& request) {
    QueryOptions options;
    options.distinct = optionalFlag(request, "distinct");
    options.columns = optionalTextList(request, "columns");
    options.where = optionalText(request, "where");
    options.whereArgs = optionalList(request, "whereArgs");
    options.groupBy = optionalText(request, "groupBy");
    options.having = optionalText(request, "having");
    options.orderBy = optionalText(request, "orderBy");
    options.limit = optionalInteger(request, "limit");
    options.offset = optionalInteger(request, "offset");
    return options;
}

LanCodec::RowShape LanCodec::rowShape(const Json& request) {
    const Json& shape = member(request, kRowsAsKey);
    // Unlike the other fields, a value of the wrong type is not refused: whatever is not the text
    // "arrays" means objects.
    return shape.is_string() && shape.get_ref<const std::string&>() == kArrays ? RowShape::arrays
                                                                               : RowShape::objects;
}

// Changes a request that is already built. The rows may still come as objects when their columns
// differ, and decodeRows takes both shapes.
void LanCodec::askForRowArrays(Json& request) {
    request[kRowsAsKey] = kArrays;
}

LanCodec::Json LanCodec::text(const QString& value) {
    // toStdString gives UTF-8, the encoding the JSON library expects in its strings.
    return value.toStdString();
}

LanCodec::Json LanCodec::textOrNull(const QString& value) {
    // Empty and null strings both go as null and cannot be told apart afterwards; text keeps an
    // empty one as a string.
    return value.isEmpty() ? Json() : text(value);
}
