#include "net/lan_codec.h"

#include <gtest/gtest.h>

// Rows that cross the LAN read the same whether or not they share columns.
TEST(LanRows, EachRowKeepsItsOwnColumns) {
    const LanCodec::Json wire = LanCodec::Json::parse(
        R"([{"code":"A","qty":1},{"code":"B","qty":2},{"qty":3,"code":"C"},{"code":"D"}])");
    const Rows rows = LanCodec::decodeRows(wire);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(1).columns(), QStringList({"code", "qty"}));
    EXPECT_EQ(rows.at(1).toText(QStringLiteral("code")), "B");
    EXPECT_EQ(rows.at(2).columns(), QStringList({"qty", "code"}));
    EXPECT_EQ(rows.at(2).toInt(QStringLiteral("qty")), 3);
    EXPECT_EQ(rows.at(3).columns(), QStringList({"code"}));
    EXPECT_EQ(LanCodec::encodeRows(rows), wire);
}
