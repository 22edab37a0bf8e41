/*
 * Fills the principal with products and checks the replies to one product query in every form a
 * register may ask for: rows as objects or as arrays, packed or plain. Bare HTTP posts show the
 * body as it crossed the wire, and the principal's own read of the same statement is the measure
 * for the content. The connection tests put a TcpRelay between RemoteDb and the server, because
 * the relay counts connections and bytes where neither end would report them.
 */
#include "lan_fixture.h"

#include "net/lan_codec.h"
#include "net/lan_http_server.h"
#include "net/reply_body.h"
#include "support/tcp_relay.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// What travels between a register and the principal: the reply a register of
// any release gets, packed or not, and the connections it takes.

namespace {

using Json = LanCodec::Json;

const QString kAllProducts = QStringLiteral("SELECT * FROM products ORDER BY id");

class LanWire : public LanFixture {
protected:
    // Enough products for a reply far over the 16 KB from which replies are
    // packed.
    void fillProducts(int count) {
        // Prices run 0, 1.5, 3, 4.5 and so on, so the compared rows hold whole and fractional
        // numbers.
        principal_->transaction([count](AppExec& exec) {
            for (int i = 0; i < count; ++i)
                exec.insert(QStringLiteral("products"),
                            Row{{QStringLiteral("code"), QStringLiteral("P%1").arg(i)},
                                {QStringLiteral("name"), QStringLiteral("Tornillo %1").arg(i)},
                                {QStringLiteral("price"), 1.5 * i}});
        });
    }

    static Json allProducts(bool asArrays) {
        Json request = LanCodec::statement(QStringLiteral("rawQuery"), {}, kAllProducts, {});
        if (asArrays)
            LanCodec::askForRowArrays(request);
        return request;
    }

    // A request as any HTTP client sends it, the reply's body as it crossed
    // the wire.
    httplib::Result postAs(const Json& request, const std::string& acceptEncoding) const {
        httplib::Client client("127.0.0.1", server().port());
        // With decompression left on, httplib would unpack the body itself and its packed size
        // could no longer be measured.
        client.set_decompress(false);
        httplib::Headers headers{{"x-tavrin-token", kCode.toStdString()}};
        if (!acceptEncoding.empty())
            headers.emplace("Accept-Encoding", acceptEncoding);
        return client.Post("/db", headers, request.dump(), "application/json");
    }
};

// Takes plain and packed replies alike: without a Content-Encoding header the value passed to
// begin() is empty and the text comes back as it was sent.
std::string unpacked(const httplib::Response& reply) {
    ReplyBody body(RemoteDb::kMaxReplyBytes);
    body.begin(reply.get_header_value("Content-Encoding"));
    body.append(reply.body.data(), reply.body.size());
    EXPECT_TRUE(body.finish());
    return body.text();
}

}  // namespace

TEST_F(LanWire, ARegisterThatAsksForNothingGetsTodaysReply) {
    fillProducts(300);
    const auto reply = post(allProducts(false).dump());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_FALSE(reply->has_header("Content-Encoding"));
    const Json expected = {{"ok", true},
                           {"result", LanCodec::encodeRows(principal_->rawQuery(kAllProducts))}};
    // Compared as text, so a change in member order or number format fails too, not just a change
    // of values.
    EXPECT_EQ(reply->body, expected.dump());
}

TEST_F(LanWire, RepliesTakeTheShapeAndPackingTheRegisterAsksFor) {
    fillProducts(300);
    Json small = allProducts(true);
    // Two rows keep this reply under the threshold, so it stays plain although gzip is accepted.
    small["sql"] = "SELECT * FROM products ORDER BY id LIMIT 2";
    const struct {
        const char* label;
        Json request;
        std::string acceptEncoding;
        bool arrays;
        bool packed;
    } cases[] = {
        {"rows as arrays", allProducts(true), "", true, false},
        {"packed arrays", allProducts(true), "gzip", true, true},
        {"packed objects", allProducts(false), "gzip", false, true},
        {"packing among others", allProducts(true), "br;q=1, gzip;q=0.8", true, true},
        {"packing refused by its weight", allProducts(true), "gzip;q=0", true, false},
        {"a reply under 16 KB", small, "gzip", true, false},
    };
    for (const auto& c : cases) {
        const auto reply = postAs(c.request, c.acceptEncoding);
        ASSERT_TRUE(reply) << c.label;
        EXPECT_EQ(reply->status, 200) << c.label;
        EXPECT_EQ(reply->get_header_value("Content-Encoding"), c.packed ? "gzip" : "") << c.label;
        const std::string text = unpacked(*reply);
        if (c.packed) {
            // Packed must be under a quarter of the text: 40,000 bytes of JSON have to travel in
            // fewer than 10,000.
            EXPECT_LT(reply->body.size() * 4, text.size()) << c.label;
        }
        const Json result = Json::parse(text)["result"];
        // Rows as arrays arrive inside a JSON object; rows as objects do not, which is how the two
        // shapes are told apart here.
        EXPECT_EQ(result.is_object(), c.arrays) << c.label;
        // decodeRows takes both shapes. The expected rows come from the request's own sql, so the
        // LIMIT 2 case is measured against two rows.
        EXPECT_EQ(LanCodec::decodeRows(result),
                  principal_->rawQuery(QString::fromStdString(c.request["sql"])))
            << c.label;
    }
}

TEST_F(LanWire, ARegisterKeepsOneConnectionAndTakesPackedRows) {
    fillProducts(300);
    TcpRelay relay(server().port());
    RemoteDb db(QStringLiteral("127.0.0.1"), relay.port(), kCode);
    EXPECT_EQ(db.hello(), kCompany);
    EXPECT_EQ(db.rawQuery(kAllProducts), principal_->rawQuery(kAllProducts));
    EXPECT_EQ(db.query(QStringLiteral("products")),
              principal_->query(QStringLiteral("products")));
    // Three calls, hello, rawQuery and query, went over a single connection.
    EXPECT_EQ(relay.connections(), 1);

    const auto plain = post(allProducts(false).dump());
    ASSERT_TRUE(plain);
    // The relay's count covers all three replies, headers included. With a plain reply of 40,000
    // bytes, everything together must stay under 20,000.
    EXPECT_LT(relay.bytesFromServer() * 4, 2 * plain->body.size())
        << "two tables of products, packed, against one in today's form";
}

TEST_F(LanWire, AnAddressKeepsOnlySoManyConnectionsWaiting) {
    const int kept = LanHttpServer::Limits().waitingPerAddress;
    TcpRelay relay(server().port());
    // More registers than an address may keep connections.
    std::vector<std::unique_ptr<RemoteDb>> registers;
    // The vector keeps each RemoteDb alive, so its connection is still open on the register's side
    // when the second round starts.
    for (int i = 0; i < kept + 2; ++i) {
        registers.push_back(
            std::make_unique<RemoteDb>(QStringLiteral("127.0.0.1"), relay.port(), kCode));
        EXPECT_EQ(registers.back()->hello(), kCompany) << i;
    }
    for (const auto& db : registers)
        EXPECT_EQ(db->hello(), kCompany);
    // If four may wait, six registers open six connections in the first round and the two that
    // were not kept open two more in the second: 4 + 2 + 2 = 8.
    EXPECT_EQ(relay.connections(), kept + 2 + 2)
        << "the first connections waited for the next call, the last two did not";
}
