#include "net/lan_codec.h"
#include "net/lan_rows_reader.h"

#include <gtest/gtest.h>

#include <string>

// Rows read as the reply streams by are the rows LanCodec reads from the
// whole reply; any other reply is left to LanCodec.
namespace {

using Json = LanCodec::Json;

Rows decoded(const std::string& reply) {
    return LanCodec::decodeRows(Json::parse(reply)["result"]);
}

void expectSameRows(const Rows& read, const Rows& expected) {
    ASSERT_EQ(read.size(), expected.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read.at(i).columns(), expected.at(i).columns()) << i;
        for (const QString& column : expected.at(i).columns()) {
            const QVariant got = read.at(i).value(column);
            const QVariant want = expected.at(i).value(column);
            EXPECT_EQ(got, want) << i << ' ' << column.toStdString();
            EXPECT_EQ(got.typeId(), want.typeId()) << i << ' ' << column.toStdString();
            EXPECT_EQ(got.isNull(), want.isNull()) << i << ' ' << column.toStdString();
        }
    }
}

}  // namespace

TEST(LanRowsReader, ReadsWhatLanCodecReads) {
    const std::string replies[] = {
        R"({"ok":true,"result":{"columns":["id","name","price","blob","flag","none","big"],)"
        R"("rows":[[1,"Café",10.5,{"$bytes":"AAEC"},true,null,18446744073709551615],)"
        R"([2,"",10.0,{"$bytes":""},false,null,-3]]}})",
        R"({"ok":true,"result":{"columns":[],"rows":[]}})",
        R"({"ok":true,"result":{"columns":["n"],"rows":[]}})",
    };
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply);
        const std::optional<Rows> read = LanRowsReader::read(reply);
        ASSERT_TRUE(read);
        expectSameRows(*read, decoded(reply));
    }
}

TEST(LanRowsReader, LeavesEveryOtherReplyToLanCodec) {
    const std::string replies[] = {
        R"({"ok":false,"error":"no such table: x"})",
        R"({"ok":true,"result":[{"id":1}]})",
        R"({"ok":true,"result":null})",
        R"({"ok":true,"result":{"columns":["a","a"],"rows":[[1,2]]}})",
        R"({"ok":true,"result":{"columns":["a"],"rows":[[1,2]]}})",
        R"({"ok":true,"result":{"columns":["a"],"rows":[[[1]]]}})",
        R"({"ok":true,"result":{"columns":["a"],"rows":[[{"x":1}]]}})",
        R"({"ok":true,"result":{"columns":["a"],"rows":[[{"$bytes":"*"}]]}})",
        R"({"ok":true,"result":{"rows":[[1]],"columns":["a"]}})",
        R"({"ok":true,"result":{"columns":["a"],"rows":[[1]]})",
        R"({"ok":1,"result":{"columns":["a"],"rows":[[1]]}})",
        R"({"result":{"columns":["a"],"rows":[[1]]},"ok":true})",
    };
    for (const std::string& reply : replies)
        EXPECT_FALSE(LanRowsReader::read(reply)) << reply;
}
