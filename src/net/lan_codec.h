#pragma once

#include "db/app_exec.h"

#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <optional>

// The JSON forms of the LAN database protocol, shared by the register's client
// and the principal's server: values, rows, argument lists, conflict codes and
// the request objects with their members in protocol order. Reading a field of
// the wrong kind throws a UserError with the sentence for the error reply.
class LanCodec {
public:
    using Json = nlohmann::ordered_json;

    // null, true/false, integers, reals (always with a fraction or exponent),
    // texts, and byte strings as {"$bytes": base64}.
    static Json encodeValue(const QVariant& value);
    static QVariant decodeValue(const Json& value);
    static Json encodeList(const QVariantList& values);
    // null gives an empty list.
    static QVariantList decodeList(const Json& values);
    static Json encodeRow(const Row& row);
    static Row decodeRow(const Json& row);
    static Json encodeRows(const Rows& rows);
    static Rows decodeRows(const Json& rows);
    static Json encodeConflict(std::optional<ConflictRule> conflict);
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

private:
    static Json text(const QString& value);
    static Json textOrNull(const QString& value);
    static const Json& member(const Json& object, const char* key);
    static QVariant decodeValue(const Json& value, int depth);
};
