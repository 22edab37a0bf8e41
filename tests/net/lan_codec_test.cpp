/*
 * Fixes the JSON that LanCodec puts on the wire between a register and the principal, and what it
 * reads back. Most tests compare the dumped text exactly, so member order, nulls and the ".0" of a
 * real are part of the contract. Values are covered first, then single rows, requests and conflict
 * codes, and last the two shapes for row lists, objects and arrays, with the rule that picks
 * between them. Malformed input has to end in a UserError.
 */
#include "net/lan_codec.h"

#include "core/user_error.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using Json = LanCodec::Json;

}  // namespace

TEST(LanCodec, ValuesKeepTheirKindOnTheWire) {
    struct Case {
        QVariant value;
        const char* wire;
    };
    // A real keeps its fraction mark, 10.0 against 10, since that is what tells the two kinds
    // apart on reading. The byte array is built with an explicit length because it starts with a
    // zero byte, where a C string would end; its bytes 00 FF are "AP8=" in base64.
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
        // JSON has no integer width, so an int comes back as qint64: QVariant(10) is expected as
        // QVariant(qint64(10)). The other values must come back equal to what went in.
        EXPECT_EQ(back,
                  c.value.typeId() == QMetaType::Int ? QVariant(qint64(c.value.toInt())) : c.value)
            << c.wire;
        // QVariant compares numbers across types, so 10.0 equals 10 and the check above would miss
        // a real that came back as an integer.
        EXPECT_EQ(back.typeId() == QMetaType::Double, c.value.typeId() == QMetaType::Double)
            << c.wire;
    }
}

TEST(LanCodec, AnObjectWithoutBytesStaysAnObject) {
    // Bytes travel as an object with a "$bytes" member, so an object without that member must
    // decode to a plain map. Its numbers follow the usual rule: 1 becomes a qint64.
    const QVariant decoded = LanCodec::decodeValue(Json::parse(R"({"a":1,"b":[2.5]})"));
    ASSERT_EQ(decoded.typeId(), QMetaType::QVariantMap);
    EXPECT_EQ(decoded.toMap().value(QStringLiteral("a")), QVariant(qint64(1)));
}

TEST(LanCodec, RowsKeepTheirColumnOrder) {
    // The names are deliberately out of alphabetical order; a JSON type that sorts its keys would
    // dump a, m, z and fail here.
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
    // An option left unset is still written, as null, and "distinct" as false. Only "txn" behaves
    // differently: it is left out when empty, as the insert below shows.
    EXPECT_EQ(LanCodec::query(QStringLiteral("T3"), QStringLiteral("products"), options).dump(),
              R"({"op":"query","txn":"T3","table":"products","distinct":false,"columns":null,)"
              R"("where":"id = ?","whereArgs":[7],"groupBy":null,"having":null,"orderBy":null,)"
              R"("limit":null,"offset":null})");
    // With no transaction there is no "txn" member at all, and ConflictRule::replace travels as
    // its number, 4.
    EXPECT_EQ(LanCodec::insert({}, QStringLiteral("app_meta"),
                               Row{{QStringLiteral("key"), QStringLiteral("k")}}, {},
                               ConflictRule::replace)
                  .dump(),
              R"({"op":"insert","table":"app_meta","values":{"key":"k"},"nullColumnHack":null,)"
              R"("conflict":4})");
    // An update without a condition sends null for both "where" and "whereArgs". The stock of 2.0
    // must stay "2.0" inside a row too, or it would be read back as an integer.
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
    // The codes are the enum's own numeric values, so reordering or inserting a ConflictRule
    // changes what the other end understands.
    for (int code = 0; code <= 4; ++code)
        EXPECT_EQ(static_cast<int>(*LanCodec::decodeConflict(Json(code))), code);
    // Null means that no rule was given, which is a valid request; a number just outside 0 to 4 on
    // either side is refused.
    EXPECT_FALSE(LanCodec::decodeConflict(Json()).has_value());
    EXPECT_THROW(LanCodec::decodeConflict(Json(5)), UserError);
    EXPECT_THROW(LanCodec::decodeConflict(Json(-1)), UserError);
}

TEST(LanCodec, RowsCrossInBothShapesWithEveryKindOfValue) {
    struct Case {
        const char* label;
        QVariant value;
    };
    // Picked for what could change kind on the way: text that looks like a number must keep its
    // leading zero, empty text and empty bytes must not turn into null, and the largest qint64
    // would lose digits if it passed through a double.
    const Case cases[] = {
        {"null", QVariant()},
        {"integer", QVariant(qint64(42))},
        {"negative integer", QVariant(qint64(-7))},
        {"largest integer", QVariant(std::numeric_limits<qint64>::max())},
        {"real with no fraction", QVariant(10.0)},
        {"real", QVariant(0.1)},
        {"negative real", QVariant(-2.5e-8)},
        {"text", QVariant(QStringLiteral("Café \"1\" ñ \\ /"))},
        {"empty text", QVariant(QStringLiteral(""))},
        {"text that looks like a number", QVariant(QStringLiteral("0801"))},
        {"bytes", QVariant(QByteArray("\x00\x01\xfe\xff png", 8))},
        {"empty bytes", QVariant(QByteArray(""))},
        {"flag", QVariant(true)},
    };
    for (const LanCodec::RowShape shape : {LanCodec::RowShape::objects, LanCodec::RowShape::arrays}) {
        for (const Case& c : cases) {
            const auto columns = std::make_shared<const RowColumns>(
                QStringList{QStringLiteral("id"), QStringLiteral("value")});
            const Rows rows{Row(columns, {qint64(1), c.value}), Row(columns, {qint64(2), c.value})};
            // The rows go through real text and are parsed again, and decodeRows is not told the
            // shape: it has to recognise it from the JSON alone.
            const Rows back = LanCodec::decodeRows(Json::parse(LanCodec::encodeRows(rows, shape).dump()));
            ASSERT_EQ(back.size(), 2) << c.label;
            for (const Row& row : back) {
                EXPECT_EQ(row.columns(), columns->names()) << c.label;
                const QVariant value = row.value(QStringLiteral("value"));
                EXPECT_EQ(value, c.value) << c.label;
                // Needed beside the equality check because 10.0 and 10 compare equal as QVariants.
                EXPECT_EQ(value.typeId(), c.value.typeId()) << c.label;
            }
        }
    }
}

TEST(LanCodec, RowArraysNameTheColumnsOnce) {
    const auto columns =
        std::make_shared<const RowColumns>(QStringList{QStringLiteral("code"), QStringLiteral("qty")});
    const Rows rows{Row(columns, {QStringLiteral("A"), qint64(1)}),
                    Row(columns, {QStringLiteral("B"), QVariant()})};
    EXPECT_EQ(LanCodec::encodeRows(rows, LanCodec::RowShape::arrays).dump(),
              R"({"columns":["code","qty"],"rows":[["A",1],["B",null]]})");
    // Without a shape argument the rows go as objects, repeating the names in each row.
    EXPECT_EQ(LanCodec::encodeRows(rows).dump(), R"([{"code":"A","qty":1},{"code":"B","qty":null}])");
    // An empty list has no row to take names from, so "columns" is empty as well, and it must
    // still decode to no rows.
    EXPECT_EQ(LanCodec::encodeRows({}, LanCodec::RowShape::arrays).dump(),
              R"({"columns":[],"rows":[]})");
    EXPECT_TRUE(LanCodec::decodeRows(Json::parse(R"({"columns":[],"rows":[]})")).isEmpty());
}

TEST(LanCodec, RowsWithDifferentColumnsGoAsObjectsWhateverWasAsked) {
    // The array shape has a single "columns" list for all its rows, so rows that disagree on their
    // columns cannot use it and the requested shape gives way.
    const Rows rows{Row{{QStringLiteral("code"), QStringLiteral("A")}},
                    Row{{QStringLiteral("qty"), 3}}};
    const Json wire = LanCodec::encodeRows(rows, LanCodec::RowShape::arrays);
    EXPECT_EQ(wire.dump(), R"([{"code":"A"},{"qty":3}])");
    EXPECT_EQ(LanCodec::decodeRows(wire).at(1).columns(), QStringList{QStringLiteral("qty")});
}

TEST(LanCodec, ARowArrayWithANameTwiceKeepsItsFirstPlaceAndLastValue) {
    // For the second row, [3,"b",4], the first "id" fixes the position and the last one the value:
    // the columns are id, name and id reads 4, not 3.
    const Rows rows = LanCodec::decodeRows(
        Json::parse(R"({"columns":["id","name","id"],"rows":[[1,"a",2],[3,"b",4]]})"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).columns(), (QStringList{QStringLiteral("id"), QStringLiteral("name")}));
    EXPECT_EQ(rows.at(1).toInt(QStringLiteral("id")), 4);
}

TEST(LanCodec, MisshapenRowArraysAreRefused) {
    // Covers rows too short and too long for their columns, a row or the row list that is an
    // object, a missing "rows", names that are not text or not in a list, and a bare string.
    for (const char* wire : {
             R"({"columns":["a","b"],"rows":[[1]]})",
             R"({"columns":["a"],"rows":[[1,2]]})",
             R"({"columns":["a"],"rows":[{"a":1}]})",
             R"({"columns":["a"],"rows":{"a":1}})",
             R"({"columns":["a"]})",
             R"({"columns":[1],"rows":[[1]]})",
             R"({"columns":"a","rows":[[1]]})",
             R"("rows")",
         })
        EXPECT_THROW(LanCodec::decodeRows(Json::parse(wire)), UserError) << wire;
}

TEST(LanCodec, OnlyAnAskForArraysChangesTheRowShape) {
    struct Case {
        const char* request;
        LanCodec::RowShape shape;
    };
    // An unknown or wrongly typed "rowsAs" falls back to objects instead of failing, so a request
    // that never mentions it gets that shape too.
    const Case cases[] = {
        {R"({"op":"query"})", LanCodec::RowShape::objects},
        {R"({"op":"query","rowsAs":"arrays"})", LanCodec::RowShape::arrays},
        {R"({"op":"query","rowsAs":"columns"})", LanCodec::RowShape::objects},
        {R"({"op":"query","rowsAs":1})", LanCodec::RowShape::objects},
        {R"({"op":"query","rowsAs":null})", LanCodec::RowShape::objects},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanCodec::rowShape(Json::parse(c.request)), c.shape) << c.request;
    // askForRowArrays changes the request in place and adds its member at the end, leaving the
    // order of the others as it was.
    Json asked = LanCodec::statement(QStringLiteral("rawQuery"), {}, QStringLiteral("SELECT 1"), {});
    LanCodec::askForRowArrays(asked);
    EXPECT_EQ(asked.dump(), R"({"op":"rawQuery","sql":"SELECT 1","args":null,"rowsAs":"arrays"})");
}
