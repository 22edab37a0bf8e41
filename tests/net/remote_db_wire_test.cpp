/*
 * Plays the principal with a scripted HTTP server to check the exact requests RemoteDb sends and
 * how it takes failures and odd replies. FakePrincipal records each request it can parse and then
 * lets the test's Answer fill in the reply; acceptAll is the answer for a principal where
 * everything works, and several tests override one operation of it. Answers run on the server's
 * threads, so the records are guarded by a mutex and handed out as copies. The tests declare the
 * principal before the RemoteDb, so it outlives the connection that talks to it.
 */
#include "lan_fixture.h"

#include "core/user_error.h"
#include "net/lan_connection.h"
#include "net/remote_db.h"
#include "net/remote_db_unavailable.h"
#include "net/gzip.h"
#include "support/process_memory.h"

#include <httplib.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;

// A stand-in principal on loopback that records every request and answers
// with what the test scripts.
class FakePrincipal {
public:
    using Answer = std::function<void(const Json& request, httplib::Response& response)>;

    explicit FakePrincipal(Answer answer) : answer_(std::move(answer)) {
        // As the LAN server: a reply's head and body go out at once on a
        // kept connection.
        server_.set_tcp_nodelay(true);
        server_.Post("/db", [this](const httplib::Request& request, httplib::Response& response) {
            // Throws on a body that isn't JSON, in which case nothing is recorded and the answer
            // isn't called.
            const Json body = Json::parse(request.body);
            {
                // The three lists grow together under one lock, so the same index in each
                // describes the same request. The block ends before answer_ runs: an answer may
                // wait for the test, and a lock held meanwhile would block the readers.
                std::lock_guard lock(mutex_);
                requests_.push_back(body);
                tokens_.push_back(request.get_header_value("x-tavrin-token"));
                contentTypes_.push_back(request.get_header_value("Content-Type"));
            }
            answer_(body, response);
        });
        // Binding comes before the thread starts, so the port is known and fixed by the time a
        // test asks for it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server loop runs. Otherwise a very short test could reach stop() before
        // there was a loop to stop, and the join would hang.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~FakePrincipal() {
        // Stopping makes listen_after_bind() return, which lets the join finish. An answer that is
        // still waiting has to be released by the test first.
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::vector<Json> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<std::string> tokens() const {
        std::lock_guard lock(mutex_);
        return tokens_;
    }
    std::vector<std::string> contentTypes() const {
        std::lock_guard lock(mutex_);
        return contentTypes_;
    }

    // Wraps a result in the envelope of a successful reply: "T7" goes out as
    // {"ok":true,"result":"T7"}.
    static void ok(httplib::Response& response, const Json& result) {
        response.set_content(Json({{"ok", true}, {"result", result}}).dump(), "application/json");
    }

private:
    Answer answer_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    std::vector<Json> requests_;
    std::vector<std::string> tokens_;
    std::vector<std::string> contentTypes_;
};

// Answers like a principal that accepts everything.
void acceptAll(const Json& request, httplib::Response& response) {
    // The shape of the result follows what the caller reads for that operation. The final 1 serves
    // those that expect a number, such as the new id of an insert or a count of changed rows.
    const std::string op = request["op"];
    if (op == "txnBegin")
        FakePrincipal::ok(response, "T7");
    else if (op == "query" || op == "rawQuery" || op == "batch")
        FakePrincipal::ok(response, Json::array());
    else if (op == "txnCommit" || op == "txnRollback" || op == "execute")
        FakePrincipal::ok(response, nullptr);
    else if (op == "hello")
        FakePrincipal::ok(response, {{"company", "Sol"}, {"version", 1}});
    else
        FakePrincipal::ok(response, 1);
}

// `mebibytes` MiB of zero bytes, gzipped: one packed MiB that stands alone
// (packed from a fresh start and ended by a full flush) repeated, an empty
// last block, and the gzip trailer.
std::string packedZeros(std::size_t mebibytes) {
    const std::string zeros(1024 * 1024, '\0');
    z_stream stream{};
    // Negative window bits give bare deflate data with no wrapper, since the gzip header and
    // trailer are added by hand below. Z_RLE looks just for runs of one byte, which is quick and
    // enough for zeros.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_RLE);
    // Sized so that one deflate call can take the whole input. The extra 16 bytes leave room for
    // the flush marker, and the resize below cuts off what wasn't used.
    std::string piece(deflateBound(&stream, zeros.size()) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(piece.data());
    stream.avail_out = static_cast<uInt>(piece.size());
    // A full flush ends on a byte boundary and forgets earlier data without marking the block as
    // last. That is what allows the same piece to be repeated back to back.
    deflate(&stream, Z_FULL_FLUSH);
    piece.resize(piece.size() - stream.avail_out);
    deflateEnd(&stream);

    // The length is explicit because the header contains zero bytes, which would otherwise cut the
    // string short.
    std::string packed("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    const uLong pieceCrc =
        crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
    uLong crc = crc32(0, nullptr, 0);
    for (std::size_t i = 0; i < mebibytes; ++i) {
        packed += piece;
        // Derives the checksum of the joined data from the two parts, so gigabytes of zeros
        // needn't be run through crc32.
        crc = crc32_combine(crc, pieceCrc, static_cast<z_off_t>(zeros.size()));
    }
    packed += std::string("\x03\x00", 2);
    const std::uint64_t size = mebibytes * zeros.size();
    // The trailer holds the checksum and the unpacked size as four bytes each, lowest byte first,
    // so the size is kept modulo 2^32. For 4096 MiB it is exactly 2^32 and the four bytes come out
    // as zero.
    for (const std::uint64_t word : {std::uint64_t(crc), size})
        for (int byte = 0; byte < 4; ++byte)
            packed += static_cast<char>((word >> (8 * byte)) & 0xff);
    return packed;
}

std::vector<std::string> opsOf(const std::vector<Json>& requests) {
    std::vector<std::string> ops;
    for (const Json& request : requests)
        ops.push_back(request["op"]);
    return ops;
}

}  // namespace

TEST(RemoteDbWire, EveryCallInsideATransactionCarriesItsId) {
    FakePrincipal principal(acceptAll);
    RemoteDb db(QStringLiteral("127.0.0.1"), principal.port(), QStringLiteral("ABC-DEF-GH2"));
    db.transaction([&](AppExec& exec) {
        exec.query(QStringLiteral("products"));
        // A call on the database itself, as another page would make it.
        db.execute(QStringLiteral("UPDATE products SET stock = 0"));
        auto batch = exec.batch();
        batch->insert(QStringLiteral("units"), Row{{QStringLiteral("name"), QStringLiteral("x")}});
        batch->commit(true);
        db.hello();
    });
    db.rawQuery(QStringLiteral("SELECT 1"));

    const std::vector<Json> requests = principal.requests();
    EXPECT_EQ(opsOf(requests), (std::vector<std::string>{"txnBegin", "query", "execute", "batch",
                                                         "hello", "txnCommit", "rawQuery"}));
    for (const Json& request : requests) {
        const std::string op = request["op"];
        // The begin call has no id yet, hello goes without one even inside the transaction, and
        // the rawQuery here is made after the commit.
        const bool carries = op != "txnBegin" && op != "hello" && op != "rawQuery";
        EXPECT_EQ(request.contains("txn"), carries) << request.dump();
        if (carries) {
            EXPECT_EQ(request["txn"], "T7");
            // `txn` comes right after `op`.
            EXPECT_EQ(std::next(request.begin()).key(), "txn") << request.dump();
        }
    }
    // Request 3 is the batch. The comparison is of text because ordered_json keeps keys in the
    // order they arrived, so the order on the wire is checked too.
    EXPECT_EQ(requests.at(3).dump(),
              R"({"op":"batch","txn":"T7","ops":[{"op":"insert","table":"units","values":)"
              R"({"name":"x"},"nullColumnHack":null,"conflict":null}],"noResult":true})");
    for (const std::string& token : principal.tokens())
        EXPECT_EQ(token, "ABC-DEF-GH2");
    for (const std::string& type : principal.contentTypes())
        EXPECT_EQ(type, "application/json; charset=utf-8");
}

TEST(RemoteDbWire, AFailingActionSendsOneRollbackEvenWhenThatFails) {
    FakePrincipal principal([](const Json& request, httplib::Response& response) {
        // The rollback itself fails here. The error the caller sees must still be the action's,
        // not this one.
        if (request["op"] == "txnRollback") {
            response.status = 500;
            response.set_content(R"({"ok":false,"error":"otra cosa"})", "application/json");
            return;
        }
        acceptAll(request, response);
    });
    RemoteDb db(QStringLiteral("127.0.0.1"), principal.port(), QStringLiteral("ABC-DEF-GH2"));
    try {
        db.transaction([](AppExec& exec) {
            exec.insert(QStringLiteral("products"),
                        Row{{QStringLiteral("code"), QStringLiteral("A")}});
            throw UserError(QStringLiteral("Falta el precio"));
        });
        FAIL() << "the action's failure must reach the caller";
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Falta el precio"));
    }
    const std::vector<Json> requests = principal.requests();
    EXPECT_EQ(opsOf(requests), (std::vector<std::string>{"txnBegin", "insert", "txnRollback"}));
    EXPECT_EQ(requests.back().dump(), R"({"op":"txnRollback","txn":"T7"})");
    // The id is dropped even though the principal refused the rollback, so the register isn't left
    // believing that a transaction is open.
    EXPECT_TRUE(db.openTransaction().isEmpty());
}

TEST(RemoteDbWire, AFailedCommitRollsBackAndRaisesTheCommitFailure) {
    FakePrincipal principal([](const Json& request, httplib::Response& response) {
        if (request["op"] == "txnCommit") {
            response.status = 500;
            response.set_content(R"({"ok":false,"error":"disk I/O error"})", "application/json");
            return;
        }
        acceptAll(request, response);
    });
    RemoteDb db(QStringLiteral("127.0.0.1"), principal.port(), QStringLiteral("ABC-DEF-GH2"));
    // The action does nothing, so the failure can come from the commit alone. The rollback that
    // follows is accepted and doesn't replace the commit's text.
    EXPECT_EQ(failureOf([&] { db.transaction([](AppExec&) {}); }),
              QStringLiteral("disk I/O error"));
    EXPECT_EQ(opsOf(principal.requests()),
              (std::vector<std::string>{"txnBegin", "txnCommit", "txnRollback"}));
}

TEST(RemoteDbWire, ReplyFailuresGetTheirSentences) {
    struct Case {
        int status;
        std::string body;
        QString expected;
        bool exact;
    };
    // An error text from the principal is passed on as it is, and a missing or empty one gets a
    // general sentence. The rest can't be read as a proper reply: no JSON, invalid UTF-8, a 404
    // with no body, or a result that isn't rows. For those the test compares just the start of the
    // sentence.
    const Case cases[] = {
        {500, R"({"ok":false,"error":"no such table: x"})", QStringLiteral("no such table: x"),
         true},
        {500, R"({"ok":false})", QStringLiteral("La PC principal devolvió un error."), true},
        {500, R"({"ok":false,"error":""})", QStringLiteral("La PC principal devolvió un error."),
         true},
        {200, "<html>", QStringLiteral("Falló la conexión con la PC principal: "), false},
        {200, "{\"ok\":true,\"result\":\"\xff\"}",
         QStringLiteral("Falló la conexión con la PC principal: "), false},
        {404, "", QStringLiteral("Falló la conexión con la PC principal: "), false},
        {200, R"({"ok":true,"result":"not rows"})",
         QStringLiteral("Falló la conexión con la PC principal: "), false},
    };
    for (const Case& c : cases) {
        FakePrincipal principal([&c](const Json&, httplib::Response& response) {
            response.status = c.status;
            response.set_content(c.body, "application/json");
        });
        // Watched, so that the same sentence can also be checked in the shared connection state.
        RemoteDb db(QStringLiteral("127.0.0.1"), principal.port(), QStringLiteral("ABC-DEF-GH2"),
                    true);
        const QString failure = failureOf([&] { db.query(QStringLiteral("products")); });
        if (c.exact) {
            EXPECT_EQ(failure, c.expected) << c.body;
            EXPECT_EQ(LanConnection::problem().value(), c.expected) << c.body;
        } else {
            EXPECT_TRUE(failure.startsWith(c.expected))
                << c.body << " -> " << failure.toStdString();
        }
    }
    // The state is static and would otherwise carry the last failure and probe into later tests.
    LanConnection::forget();
}

TEST(RemoteDbWire, PackedRepliesAreUnpackedWithinTheirBound) {
    // The bound on a reply, with room for the allocator; unpacked whole, the
    // largest reply below would take 4 GiB.
    constexpr qint64 kGrowthCeilingMiB =
        static_cast<qint64>(RemoteDb::kMaxReplyBytes / (1024 * 1024)) + 64;
    const std::string rows = R"({"ok":true,"result":{"columns":["code"],"rows":[["A"],["B"]]}})";
    const struct {
        const char* label;
        std::string encoding;
        std::string body;
        QString failure;
    } cases[] = {
        {"packed rows", "gzip", Gzip::compress(rows), {}},
        {"4 GiB of zeros in 4 MiB", "gzip", packedZeros(4096),
         QStringLiteral("Falló la conexión con la PC principal: la respuesta pasa de 256 MB y no "
                        "se cargó.")},
        {"plain text said to be packed", "gzip", rows,
         QStringLiteral("Falló la conexión con la PC principal: la respuesta llegó dañada.")},
        {"a packing the register never asked for", "br", rows,
         QStringLiteral("Falló la conexión con la PC principal: la respuesta llegó dañada.")},
    };
    for (const auto& c : cases) {
        FakePrincipal principal([&c](const Json& request, httplib::Response& response) {
            // The special body goes to rawQuery alone, so the hello at the end of the round gets a
            // normal reply.
            if (request["op"] != "rawQuery") {
                acceptAll(request, response);
                return;
            }
            response.set_content(c.body, "application/json; charset=utf-8");
            response.set_header("Content-Encoding", c.encoding);
        });
        RemoteDb db(QStringLiteral("127.0.0.1"), principal.port(), QStringLiteral("ABC-DEF-GH2"));
        ProcessMemory::resetPeak();
        // Taken right after the reset, so the peak of an earlier case doesn't count. The fake
        // principal lives in the same process, so its copies of the body are part of the measured
        // growth.
        const qint64 before = ProcessMemory::peakMiB();
        Rows read;
        EXPECT_EQ(failureOf([&] { read = db.rawQuery(QStringLiteral("SELECT code")); }),
                  c.failure)
            << c.label;
        EXPECT_LT(ProcessMemory::peakMiB() - before, kGrowthCeilingMiB) << c.label;
        if (c.failure.isEmpty()) {
            ASSERT_EQ(read.size(), 2) << c.label;
            EXPECT_EQ(read.at(1).toText(QStringLiteral("code")), QStringLiteral("B"));
        }
        // A rejected reply must leave the database usable: nothing of the bad body may spill into
        // the next call.
        EXPECT_EQ(db.hello(), QStringLiteral("Sol")) << c.label << ": the next call is served";
    }
}

TEST(RemoteDbWire, CloseCutsARequestInFlightOnTheKeptConnection) {
    std::promise<void> arrived;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    FakePrincipal principal([&](const Json& request, httplib::Response& response) {
        if (request["op"] == "rawQuery") {
            // Tells the closer that the request has arrived, then holds the reply back. A promise
            // can be set once, so this answer serves a single rawQuery.
            arrived.set_value();
            released.wait();
        }
        acceptAll(request, response);
    });
    RemoteDb db(QStringLiteral("127.0.0.1"), principal.port(), QStringLiteral("ABC-DEF-GH2"));
    // Opens the connection first, so that the rawQuery travels over one already kept and not over
    // a new one.
    EXPECT_EQ(db.hello(), QStringLiteral("Sol"));
    std::thread closer([&] {
        arrived.get_future().wait();
        db.close();
    });
    const QString failure = failureOf([&] { db.rawQuery(QStringLiteral("SELECT 1")); });
    closer.join();
    // Comes after the failure has been seen, so a reply can't win the race against the close. It
    // also has to come before the principal is destroyed, whose join would wait forever on the
    // held answer.
    release.set_value();
    EXPECT_EQ(failure,
              QStringLiteral("Falló la conexión con la PC principal: la conexión ya se cerró."));
}
