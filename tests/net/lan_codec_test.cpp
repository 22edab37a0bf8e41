#include "net/lan_codec.h"

#include "core/user_error.h"

#include <gtest/gtest.h>

namespace {

using Json = LanCodec::Json;

}  // namespace

TEST(LanCodec, ValuesKeepTheirKindOnTheWire) {
    struct Case {
        QVariant value;
        const char* wire;
    };
    const Case cases[] = {
        {QVariant(), "null"},
        {QVariant(true), "true"},
        {QVariant(qint64(10)), "10"},
        {QVariant(10), "10"},
        {QVariant(-3), "-3"},
        {QVariant(10.0), "10.0"},
        {QVariant(0.1), "0.1"},
        {QVariant(QStringLiteral("Café \"1\"")), R"("Café \"1\"")"},
        {QVariant(QStringLiteral("")), R"("")"},
        {QVariant(QByteArray("\x00\xff", 2)), R"({"$bytes":"AP8="})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanCodec::encodeValue(c.value).dump(), c.wire);
        const QVariant back = LanCodec::decodeValue(Json::parse(c.wire));
        EXPECT_EQ(back,
                  c.value.typeId() == QMetaType::Int ? QVariant(qint64(c.value.toInt())) : c.value)
            << c.wire;
        EXPECT_EQ(back.typeId() == QMetaType::Double, c.value.typeId() == QMetaType::Double)
            << c.wire;
    }
}

TEST(LanCodec, AnObjectWithoutBytesStaysAnObject) {
    const QVariant decoded = LanCodec::decodeValue(Json::parse(R"({"a":1,"b":[2.5]})"));
    ASSERT_EQ(decoded.typeId(), QMetaType::QVariantMap);
    EXPECT_EQ(decoded.toMap().value(QStringLiteral("a")), QVariant(qint64(1)));
}

TEST(LanCodec, RowsKeepTheirColumnOrder) {
    const Row row{{QStringLiteral("z"), 1},
                  {QStringLiteral("a"), QStringLiteral("x")},
                  {QStringLiteral("m"), QVariant()}};
    const Json wire = LanCodec::encodeRow(row);
    EXPECT_EQ(wire.dump(), R"({"z":1,"a":"x","m":null})");
    const Row back = LanCodec::decodeRow(wire);
    EXPECT_EQ(back.columns(), row.columns());
}

TEST(LanCodec, RequestsListTheirMembersInProtocolOrder) {
    QueryOptions options;
    options.where = QStringLiteral("id = ?");
    options.whereArgs = {7};
    EXPECT_EQ(LanCodec::query(QStringLiteral("T3"), QStringLiteral("products"), options).dump(),
              R"({"op":"query","txn":"T3","table":"products","distinct":false,"columns":null,)"
              R"("where":"id = ?","whereArgs":[7],"groupBy":null,"having":null,"orderBy":null,)"
              R"("limit":null,"offset":null})");
    EXPECT_EQ(LanCodec::insert({}, QStringLiteral("app_meta"),
                               Row{{QStringLiteral("key"), QStringLiteral("k")}}, {},
                               ConflictRule::replace)
                  .dump(),
              R"({"op":"insert","table":"app_meta","values":{"key":"k"},"nullColumnHack":null,)"
              R"("conflict":4})");
    EXPECT_EQ(LanCodec::update(QStringLiteral("T1"), QStringLiteral("products"),
                               Row{{QStringLiteral("stock"), 2.0}}, {}, {}, std::nullopt)
                  .dump(),
              R"({"op":"update","txn":"T1","table":"products","values":{"stock":2.0},"where":null,)"
              R"("whereArgs":null,"conflict":null})");
    EXPECT_EQ(LanCodec::remove({}, QStringLiteral("units"), QStringLiteral("id = ?"), {1}).dump(),
              R"({"op":"delete","table":"units","where":"id = ?","whereArgs":[1]})");
    EXPECT_EQ(
        LanCodec::statement(QStringLiteral("rawQuery"), {}, QStringLiteral("SELECT 1"), {}).dump(),
        R"({"op":"rawQuery","sql":"SELECT 1","args":null})");
}

TEST(LanCodec, ConflictCodesFollowTheRuleOrder) {
    for (int code = 0; code <= 4; ++code)
        EXPECT_EQ(static_cast<int>(*LanCodec::decodeConflict(Json(code))), code);
    EXPECT_FALSE(LanCodec::decodeConflict(Json()).has_value());
    EXPECT_THROW(LanCodec::decodeConflict(Json(5)), UserError);
    EXPECT_THROW(LanCodec::decodeConflict(Json(-1)), UserError);
}
