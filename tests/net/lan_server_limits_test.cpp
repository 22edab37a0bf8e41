/*
 * Sends oversized, stalled, late and misplaced requests to a running server over loopback sockets,
 * then checks that ordinary requests still work. postGenerated() and stalledConnection() make the
 * difficult traffic, and expectStillServing() is the ordinary request that follows it. The tests
 * on writes also count rows in the database, because an error reply proves little if the row was
 * stored anyway. The server runs inside the test process, so its limits can be changed directly
 * and its memory shows up in the process's own peak.
 */
#include "lan_fixture.h"

#include "net/lan_http_server.h"
#include "support/process_memory.h"
#include "support/raw_connection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <thread>

// What anyone on the network can send to the principal: it must neither crash
// nor wedge it, nor make it grow without bound, nor let a write through that
// the register was told had failed.

namespace {

using Json = nlohmann::ordered_json;

// Compared with the peak of the whole process, which holds the test's client and request bodies as
// well as the server.
constexpr qint64 kMemoryCeilingMiB = 400;
constexpr size_t kMiB = 1024 * 1024;

// A body of `size` bytes, `head`, then spaces, then `tail`, made as it is sent:
// chunked, or with its length declared up front.
httplib::Result postGenerated(int port, const std::string& code, bool chunked,
                              const std::string& head, size_t size, const std::string& tail) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!code.empty())
        headers.emplace("x-tavrin-token", code);
    const std::string padding(64 * 1024, ' ');
    // The offset alone picks the piece, so head and tail together must fit in size. For 64 MiB
    // with "{" and "}", offset 0 sends one byte, spaces follow from offset 1, and the tail goes
    // out at offset 67,108,863.
    const auto next = [&](size_t offset, httplib::DataSink& sink) {
        if (offset == 0)
            return sink.write(head.data(), head.size());
        if (offset + tail.size() == size)
            return sink.write(tail.data(), tail.size());
        // Cutting the last block of spaces short makes the next offset land exactly on the tail's
        // start, which the equality test above needs. In the 64 MiB case that block is 65,534
        // bytes instead of 65,536.
        return sink.write(padding.data(), std::min(size - tail.size() - offset, padding.size()));
    };
    if (!chunked)
        return client.Post(
            "/db", headers, size,
            [&](size_t offset, size_t, httplib::DataSink& sink) { return next(offset, sink); },
            "application/json");
    return client.Post(
        "/db", headers,
        [&](size_t offset, httplib::DataSink& sink) {
            // With no declared length the client keeps asking for more until the sink is told it
            // is done, so the end has to be found from the offset.
            if (offset < size)
                return next(offset, sink);
            sink.done();
            return true;
        },
        "application/json");
}

// A connection from another loopback address that sends part of a request
// and then nothing more.
int stalledConnection(int port, const char* from, const std::string& partial) {
    // The caller owns the socket returned and must close it. On -1 it has already been closed.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    // Only the address is fixed. The port stays zero, so the system picks a free one and many
    // connections can share the address.
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    if (bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) {
        close(sock);
        return -1;
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    if (connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof(server)) != 0) {
        close(sock);
        return -1;
    }
    // Without MSG_NOSIGNAL, a connection the server had already closed would raise SIGPIPE and end
    // the whole test process.
    send(sock, partial.data(), partial.size(), MSG_NOSIGNAL);
    return sock;
}

class LanServerLimits : public LanFixture {
protected:
    // The short read timeout turns a wedged server into a failed check instead of a long wait. The
    // ASSERT leaves only this method, so the calling test carries on after a failure.
    void expectStillServing() {
        httplib::Client client("127.0.0.1", server().port());
        client.set_read_timeout(std::chrono::seconds(2));
        const auto reply = client.Post("/db", {{"x-tavrin-token", kCode.toStdString()}},
                                       R"({"op":"hello"})", "application/json");
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        EXPECT_EQ(reply->status, 200);
    }
};

}  // namespace

TEST_F(LanServerLimits, HostileBodiesAreRefusedWithoutCrashingOrGrowingThePrincipal) {
    const std::string code = kCode.toStdString();
    // The braces balance and the text is well-formed JSON, so a syntax error cannot be what gets
    // it refused. The key after the nesting makes the parser go on once it has left the deep part.
    const auto nestedObjectsThenKey = [] {
        std::string body = R"({"op":"hello","x":)";
        for (int i = 0; i < 100000; ++i)
            body += R"({"a":)";
        return body + "1" + std::string(100000, '}') + R"(,"y":2})";
    }();
    // Small on the wire but costly once parsed: about 5.6 million empty arrays of three bytes
    // each. The loop leaves room for the four closing bytes, so the body ends at 16 MiB or at most
    // two bytes short of it.
    const auto nestedArrays = [] {
        std::string body = R"({"op":"rawQuery","sql":"SELECT 1","args":[)";
        const std::string empty = "[],";
        while (body.size() + empty.size() + 3 < 16 * kMiB)
            body += empty;
        return body + "[]]}";
    }();
    const struct {
        const char* label;
        std::function<httplib::Result()> send;
    } cases[] = {
        {"objects nested 100,000 deep, then a key", [&] { return post(nestedObjectsThenKey); }},
        {"16 MiB of empty arrays", [&] { return post(nestedArrays); }},
        {"a chunked body of 64 MiB without the code",
         [&] { return postGenerated(server().port(), "", true, "{", 64 * kMiB, "}"); }},
        {"a chunked body of 64 MiB with the code",
         [&] { return postGenerated(server().port(), code, true, "{", 64 * kMiB, "}"); }},
        {"a declared body of 64 MiB with the code",
         [&] { return postGenerated(server().port(), code, false, "{", 64 * kMiB, "}"); }},
    };
    for (const auto& c : cases) {
        // Reset for each case, so that one case's peak is not charged to the next.
        ProcessMemory::resetPeak();
        const httplib::Result reply = c.send();
        // Refused from the head, a long body may find the connection closed
        // before it is all written; what counts is that it was not taken in.
        if (reply) {
            EXPECT_GE(reply->status, 400) << c.label;
        }
        EXPECT_LT(ProcessMemory::peakMiB(), kMemoryCeilingMiB) << c.label;
        expectStillServing();
    }
}

TEST_F(LanServerLimits, AChunkedBodyOverTheLimitIsNotRun) {
    // The head ends inside an open string, so the padding becomes the value of "pad" and the tail
    // closes it. The body is a valid insert at whatever size is asked for.
    const std::string head =
        R"({"op":"insert","table":"products","values":{"code":"GRANDE","name":"x"},"pad":")";
    const auto sent = [&](size_t size) {
        return postGenerated(server().port(), kCode.toStdString(), true, head, size, "\"}");
    };
    const auto tooBig = sent(LanServer::kMaxBodyBytes + 1);
    if (tooBig) {
        EXPECT_EQ(tooBig->status, 413);
    }
    // This is the check that holds even when no reply came back: the row must not be there.
    EXPECT_EQ(count(QStringLiteral("products")), 0);

    // The same request at exactly the limit is accepted and stored, which shows that the one extra
    // byte caused the refusal and not the content.
    const auto fits = sent(LanServer::kMaxBodyBytes);
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->status, 200) << fits->body.substr(0, 200);
    EXPECT_EQ(count(QStringLiteral("products")), 1);
}

TEST_F(LanServerLimits, StalledSendersLeaveTheRegistersServed) {
    std::vector<int> stalled;
    // They stop in three places: inside a header's name, inside a body sent without the code, and
    // inside a body sent with it. The loop below opens 16 connections of each kind.
    const std::vector<std::string> partials{
        "POST /db HTTP/1.1\r\nHost: x\r\nContent-Le",
        "POST /db HTTP/1.1\r\nContent-Length: 1000\r\nContent-Type: application/json\r\n\r\n{",
        "POST /db HTTP/1.1\r\nx-tavrin-token: " + kCode.toStdString() +
            "\r\nContent-Length: 1000\r\n\r\n{",
    };
    for (int i = 0; i < 48; ++i) {
        const int sock = stalledConnection(server().port(), "127.0.0.2", partials[i % 3]);
        ASSERT_GE(sock, 0);
        stalled.push_back(sock);
    }
    // The stalled sockets are still open here. They are closed only after both checks.
    expectStillServing();
    const auto db = remote();
    EXPECT_EQ(db->hello(), kCompany);
    for (int sock : stalled)
        close(sock);
}

TEST_F(LanServerLimits, AWriteThatWaitedTooLongIsNeverApplied) {
    // If the register gave up first, it would report a failure while the server could still go on
    // to apply the write.
    EXPECT_LT(LanServer::kWorkLimit, remote()->replyTimeLimit())
        << "the principal gives up before the register does";

    server().setWorkLimit(std::chrono::milliseconds(300));
    // Two signals fix the order. locked says the other thread is inside its transaction, and
    // release lets that transaction end.
    std::promise<void> locked;
    std::promise<void> release;
    std::thread holder([&] {
        principal_->transaction([&](AppExec& exec) {
            // Writing before the signal makes sure the transaction really holds the database when
            // the register's calls arrive.
            exec.insert(QStringLiteral("units"),
                        {{QStringLiteral("name"), QStringLiteral("caja")}});
            locked.set_value();
            release.get_future().wait();
        });
    });
    locked.get_future().wait();
    const auto db = remote();
    // Both calls run while the holder is still blocked, so each can only wait until the 300 ms are
    // over. Opening a transaction has to be refused in the same way as a single write.
    const QString refused = failureOf([&] {
        db->insert(QStringLiteral("products"), {{"code", "A"}, {"name", "A"}});
    });
    const QString refusedBegin = failureOf([&] { db->transaction([](AppExec&) {}); });
    // This must come before the join, since the holder waits for it and the join would otherwise
    // never return.
    release.set_value();
    holder.join();

    EXPECT_EQ(refused, LanServer::busySentence());
    EXPECT_EQ(refusedBegin, LanServer::busySentence());
    // The lock is free by now, so a refused insert that was merely queued could have been applied.
    // Zero rows shows that it was dropped.
    EXPECT_EQ(count(QStringLiteral("products")), 0);
    db->insert(QStringLiteral("products"), {{"code", "A"}, {"name", "A"}});
    EXPECT_EQ(count(QStringLiteral("products")), 1) << "the retry writes it once";
    server().setWorkLimit(LanServer::kWorkLimit);
}

TEST_F(LanServerLimits, AStrayTransactionStatementLeavesTheSharedConnectionUsable) {
    const auto db = remote();
    // Leading spaces, lower case and both comment styles are here because a check of the first
    // letters alone would let those forms through.
    for (const QString sql : {"BEGIN", "  begin immediate", "/* x */ BEGIN", "-- c\nSAVEPOINT s",
                              "COMMIT", "END", "ROLLBACK", "RELEASE s"}) {
        EXPECT_FALSE(failureOf([&] { db->execute(sql); }).isEmpty()) << sql.toStdString();
        EXPECT_FALSE(failureOf([&] { db->rawQuery(sql); }).isEmpty()) << sql.toStdString();
        // Adding to the batch is outside failureOf, so the refusal is expected from commit().
        auto batch = db->batch();
        batch->execute(sql, {});
        EXPECT_FALSE(failureOf([&] { batch->commit(); }).isEmpty()) << sql.toStdString();
    }
    // A transaction left open by one of the statements above would hold back this insert or make
    // the next begin fail.
    db->insert(QStringLiteral("products"), {{"code", "A"}, {"name", "A"}});
    db->transaction([](AppExec& exec) {
        exec.insert(QStringLiteral("products"), {{"code", "B"}, {"name", "B"}});
    });
    EXPECT_EQ(count(QStringLiteral("products")), 2) << "both writes reach the file";
}

TEST_F(LanServerLimits, StoppingClosesEveryConnectionAtOnce) {
    const std::string code = kCode.toStdString();
    // One peer stops inside a body, one inside a header, and one connects without sending a byte.
    const std::vector<std::string> sent{
        "POST /db HTTP/1.1\r\nx-tavrin-token: " + code + "\r\nContent-Length: 1000\r\n\r\n{",
        "POST /db HTTP/1.1\r\nHost: x\r\nContent-Le",
        "",
    };
    std::vector<std::unique_ptr<RawConnection>> peers;
    for (const std::string& bytes : sent) {
        peers.push_back(std::make_unique<RawConnection>(server().port()));
        ASSERT_TRUE(peers.back()->connected());
        peers.back()->send(bytes);
    }
    expectStillServing();
    const auto asked = std::chrono::steady_clock::now();
    server().stop();
    // Waiting for even one stalled peer to time out would take about the full requestRead, so half
    // of it tells the two apart.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, LanHttpServer::Limits().requestRead / 2)
        << "no wait for a peer's deadline";
    for (std::size_t i = 0; i < peers.size(); ++i) {
        std::string received;
        // Each peer must see its connection end, and not merely fall silent.
        EXPECT_TRUE(peers[i]->readToEnd(received)) << i;
    }
}
