#pragma once

#include "db/app_exec.h"

#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The JSON forms of the LAN database protocol, shared by the register's client
// and the principal's server: values, rows, argument lists, conflict codes and
// the request objects with their members in protocol order. Reading a field of
// the wrong kind throws a UserError with the sentence for the error reply.
//
// Registers and principals of different releases tell each other apart
// without a handshake: each side says what it can and the other uses only
// what was said.
// - A register asks for row sets as arrays with "rowsAs": "arrays" in its
//   query and rawQuery requests. A principal that knows the member answers
//   {"columns": [...], "rows": [[...], ...]}; one that does not ignores it, as
//   it ignores every member it does not read, and answers a list of objects.
//   The register reads the shape the reply has, never the one it asked for.
// - A register sends "Accept-Encoding: gzip"; the principal packs a reply of
//   more than 16 KB for it, and nothing for a register that does not say so.
// - A register keeps its connection open; a principal that serves one
//   request per connection answers "Connection: close" and the register
//   opens a new one for the next request.
// - "hello" answers "company" and "version": 1 before these, "version": 2
//   with "offers": ["rowArrays", "gzip", "keepAlive"] since.
// - A register names the transaction of a request in the header
//   `kTransactionHeader` too, so that a principal that refuses the request
//   from its head, or cannot deliver the reply, rolls that transaction back
//   at once; a principal that does not read the header lets it expire.
class LanCodec {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* kTransactionHeader = "x-tavrin-txn";

    // How a reply carries a row set: a list of objects that name their
    // columns in every row, or the column names once and a list of value
    // lists (only for a register that asked for it).
    enum class RowShape { objects, arrays };

    // null, true/false, integers, reals (always with a fraction or exponent),
    // texts, and byte strings as {"$bytes": base64}.
    static Json encodeValue(const QVariant& value);
    static QVariant decodeValue(const Json& value);
    static Json encodeList(const QVariantList& values);
    // null gives an empty list.
    static QVariantList decodeList(const Json& values);
    static Json encodeRow(const Row& row);
    static Row decodeRow(const Json& row);
    // Rows that do not all share their columns go as objects whatever the
    // shape asked for.
    static Json encodeRows(const Rows& rows, RowShape shape = RowShape::objects);
    // Either shape.
    static Rows decodeRows(const Json& rows);
    static Json encodeConflict(std::optional<ConflictRule> conflict);
    // The text of a value as it goes on the wire; a text that is no UTF-8
    // has its faulty bytes replaced.
    static std::string dumped(const Json& value);
    static std::optional<ConflictRule> decodeConflict(const Json& code);

    // Request objects. An empty `txn` leaves the member out (batch members and
    // calls outside a transaction).
    static Json request(const QString& op, const QString& txn = {});
    static Json query(const QString& txn, const QString& table, const QueryOptions& options);
    static Json insert(const QString& txn, const QString& table, const Row& values,
                       const QString& nullColumnHack, std::optional<ConflictRule> conflict);
    static Json update(const QString& txn, const QString& table, const Row& values,
                       const QString& where, const QVariantList& whereArgs,
                       std::optional<ConflictRule> conflict);
    static Json remove(const QString& txn, const QString& table, const QString& where,
                       const QVariantList& whereArgs);
    // "rawQuery", "execute", "rawInsert", "rawUpdate" and "rawDelete".
    static Json statement(const QString& op, const QString& txn, const QString& sql,
                          const QVariantList& args);

    // Fields of a received object; a missing member reads as null.
    static QString requiredText(const Json& object, const char* key);
    static QString optionalText(const Json& object, const char* key);
    static std::optional<qint64> optionalInteger(const Json& object, const char* key);
    static bool optionalFlag(const Json& object, const char* key);
    static QStringList optionalTextList(const Json& object, const char* key);
    static QVariantList optionalList(const Json& object, const char* key);
    static Row requiredRow(const Json& object, const char* key);
    static std::optional<ConflictRule> conflict(const Json& object);
    static QueryOptions queryOptions(const Json& request);
    // What the request asks for; objects when it says nothing or something
    // unknown.
    static RowShape rowShape(const Json& request);
    static void askForRowArrays(Json& request);

private:
    static Json text(const QString& value);
    static Json textOrNull(const QString& value);
    static const Json& member(const Json& object, const char* key);
    static QVariant decodeValue(const Json& value, int depth);
    static Json encodeRowArrays(const Rows& rows);
    static Rows decodeRowArrays(const Json& rows);
};
