/*
 * Checks the server's protocol by sending it JSON requests and looking at both the reply and the
 * rows left in the database. Most transaction tests follow one path: begin() returns an id,
 * insertIn() writes under that id, and a commit or rollback sent through call() ends it. Others go
 * through the remote() client, or post raw text when the request itself is malformed. A test that
 * changes the idle limit or the connection code calls startServer() afterwards, before it relies
 * on the new value.
 */
#include "lan_fixture.h"

#include "core/user_error.h"
#include "net/lan_operations.h"
#include "net/lan_settings.h"
#include "net/remote_db_unavailable.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Compared whole with the server's reply, so the wording here and in the server must change
// together.
const QString kExpired = QStringLiteral("La operación se cortó por tardar demasiado.");

// With exceptions turned off, a body that is not JSON gives a discarded value instead of a throw.
// The reply must be present, since it is dereferenced without a check.
Json bodyOf(const httplib::Result& reply) {
    return Json::parse(reply->body, nullptr, false);
}

Row product(const QString& code) {
    return Row{{QStringLiteral("code"), code}, {QStringLiteral("name"), code}};
}

// Adds shorthands for single protocol requests to the fixture. They check the status themselves,
// so a test passes the expected one when it wants a refusal.
class LanServerTest : public LanFixture {
protected:
    // Sends one protocol request and returns the reply's body.
    Json call(const Json& request, int expectedStatus = 200) const {
        const auto reply = post(request.dump());
        // EXPECT and an early return, because ASSERT can only be used in functions that return
        // nothing. A lost reply therefore gives the caller a null value.
        EXPECT_TRUE(reply);
        if (!reply)
            return {};
        EXPECT_EQ(reply->status, expectedStatus) << reply->body;
        return bodyOf(reply);
    }
    QString begin() const {
        // If the reply carries no id, get() throws and the test ends here instead of going on with
        // an empty transaction.
        return QString::fromStdString(call({{"op", "txnBegin"}})["result"].get<std::string>());
    }
    Json insertIn(const QString& txn, const QString& code, int status = 200) const {
        // The two optional fields are sent as explicit nulls, so these requests also show that
        // null is accepted for them.
        return call({{"op", "insert"},
                     {"txn", txn.toStdString()},
                     {"table", "products"},
                     {"values", {{"code", code.toStdString()}, {"name", "x"}}},
                     {"nullColumnHack", nullptr},
                     {"conflict", nullptr}},
                    status);
    }
};

}  // namespace

TEST_F(LanServerTest, RefusesRequestsWithoutTheCode) {
    for (const std::string& code :
         {std::string(), std::string("ZZZ-ZZZ-ZZZ"), std::string("abc-def-gh2")}) {
        const auto reply = post(R"({"op":"hello"})", code);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 401);
        EXPECT_EQ(bodyOf(reply), Json::parse(R"({"error":"Código de conexión inválido"})"));
    }
    // An empty stored code never matches, not even an empty header.
    LanSettings::setToken({});
    startServer();
    const auto reply = post(R"({"op":"hello"})", "");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 401);
}

TEST_F(LanServerTest, AnswersOnlyPostsToDb) {
    httplib::Client client("127.0.0.1", server().port());
    // The code sent is the right one, so the 404 is due to the method and not to the code. The
    // post below does the same for the path.
    const auto get = client.Get("/db", {{"x-tavrin-token", kCode.toStdString()}});
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);
    EXPECT_TRUE(get->body.empty());
    const auto other = post(R"({"op":"hello"})", kCode.toStdString(), "/otra");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
    EXPECT_TRUE(other->body.empty());
}

TEST_F(LanServerTest, HelloNamesTheCompany) {
    const Json reply = call({{"op", "hello"}});
    // Compared as text, so the order of the keys and of the offers counts too. ordered_json keeps
    // keys in the order they were written.
    EXPECT_EQ(reply.dump(), R"({"ok":true,"result":{"company":"Ferretería El Sol","version":2,)"
                            R"("offers":["rowArrays","gzip","keepAlive"]}})");
}

TEST_F(LanServerTest, TransactionIdsAreNeverHandedOutTwice) {
    const QString first = begin();
    ASSERT_TRUE(first.startsWith(QLatin1Char('T')));
    // The number behind the T is read from the first id instead of being assumed, since the count
    // need not start at a fixed value.
    const qint64 n = first.mid(1).toLongLong();
    call({{"op", "txnCommit"}, {"txn", first.toStdString()}});
    EXPECT_EQ(begin(), QStringLiteral("T%1").arg(n + 1));
    // The count goes on across a restart: after T7 and T8 comes T9. An id that a register still
    // holds from before the restart can therefore not name somebody else's transaction.
    startServer();
    EXPECT_EQ(begin(), QStringLiteral("T%1").arg(n + 2));
}

TEST_F(LanServerTest, AnIdleTransactionIsRolledBackAndLaterCallsAreTold) {
    server().setIdleLimit(300ms);
    startServer();
    const QString txn = begin();
    insertIn(txn, QStringLiteral("A1"));
    // Three times the idle limit, which leaves the server ample time to notice.
    std::this_thread::sleep_for(900ms);
    // The late insert must fail. Run on its own outside the transaction, it would store B2 without
    // the A1 it belonged with.
    const Json late = insertIn(txn, QStringLiteral("B2"), 500);
    EXPECT_EQ(late.dump(), Json({{"ok", false}, {"error", kExpired.toStdString()}}).dump());
    EXPECT_EQ(count(QStringLiteral("products")), 0);
    // The lock is gone: the principal writes at once.
    principal_->insert(QStringLiteral("products"), product(QStringLiteral("C3")));
    // A commit of the expired transaction is no success: its work was undone.
    const Json commit = call({{"op", "txnCommit"}, {"txn", txn.toStdString()}}, 500);
    EXPECT_EQ(commit["error"], kExpired.toStdString());
    // A rollback of the expired transaction does succeed, since its work is already undone, which
    // is all the caller asked for.
    EXPECT_EQ(call({{"op", "txnRollback"}, {"txn", txn.toStdString()}})["ok"], true);
}

TEST_F(LanServerTest, ActivityKeepsATransactionOpen) {
    server().setIdleLimit(400ms);
    startServer();
    const QString txn = begin();
    // Six rounds of 200 ms add up to 1,200 ms, three times the limit, while each pause is only
    // half of it. The transaction survives only if the limit counts from the last call and not
    // from the start.
    for (int i = 0; i < 6; ++i) {
        insertIn(txn, QStringLiteral("A%1").arg(i));
        std::this_thread::sleep_for(200ms);
    }
    call({{"op", "txnCommit"}, {"txn", txn.toStdString()}});
    EXPECT_EQ(count(QStringLiteral("products")), 6);
}

TEST_F(LanServerTest, ThePrincipalsWriteWaitsForARemoteTransaction) {
    const auto db = remote();
    // Written by one thread and read by the other, hence atomic.
    std::atomic<bool> principalDone{false};
    std::thread principalWrite;
    db->transaction([&](AppExec& exec) {
        exec.insert(QStringLiteral("products"), product(QStringLiteral("REMOTA")));
        // Started after the remote insert, so the principal's write meets a transaction that
        // already has work in it.
        principalWrite = std::thread([&] {
            principal_->insert(QStringLiteral("products"), product(QStringLiteral("LOCAL")));
            principalDone = true;
        });
        // Gives the principal's write enough time to finish wrongly. Without the pause the check
        // could pass just because the thread had not yet run.
        std::this_thread::sleep_for(500ms);
        EXPECT_FALSE(principalDone) << "the principal wrote inside the register's transaction";
    });
    // The join has to wait until the transaction has ended. Inside it, each side would be waiting
    // for the other.
    principalWrite.join();
    EXPECT_TRUE(principalDone);
    EXPECT_EQ(count(QStringLiteral("products")), 2);
}

TEST_F(LanServerTest, AFailedCommitIsReportedAsFailed) {
    const auto db = remote();
    bool raised = false;
    // Only RemoteDbUnavailable is caught. An exception of another type leaves the test and fails
    // it.
    try {
        db->transaction([](AppExec& exec) {
            exec.insert(QStringLiteral("products"), product(QStringLiteral("PERDIDA")));
            // Ends the engine's transaction behind the server's back, so the
            // final COMMIT has nothing to commit.
            exec.execute(QStringLiteral("ROLLBACK"));
        });
    } catch (const RemoteDbUnavailable&) {
        raised = true;
    }
    EXPECT_TRUE(raised) << "a lost write was reported as saved";
    EXPECT_EQ(count(QStringLiteral("products")), 0);
}

TEST_F(LanServerTest, StoppingRollsBackOpenTransactions) {
    const QString txn = begin();
    insertIn(txn, QStringLiteral("A1"));
    // The new code is set before the restart, so one restart shows two things: the open insert is
    // gone and the old code is refused.
    LanSettings::setToken(QStringLiteral("NEW-COD-E22"));
    startServer();
    EXPECT_EQ(count(QStringLiteral("products")), 0);
    // post() still sends the fixture's code, which no longer matches the stored one.
    EXPECT_EQ(post(R"({"op":"hello"})")->status, 401);
}

TEST_F(LanServerTest, ABatchWithAMemberItCannotCarryIsRefusedWhole) {
    // This insert and the update below are both valid. They surround the refused member in each
    // case and run without it at the end.
    const Json insert = {{"op", "insert"},
                         {"table", "products"},
                         {"values", {{"code", "A1"}, {"name", "a"}}},
                         {"nullColumnHack", nullptr},
                         {"conflict", nullptr}};
    const Json update = {
        {"op", "rawUpdate"}, {"sql", "UPDATE products SET stock = ?"}, {"args", {2.5}}};
    // A misspelt operation, a delete, a query and a batch inside a batch. The inner list uses
    // Json::array because braces around a single Json value can be taken as a copy of that value.
    const struct {
        const char* op;
        Json member;
    } cases[] = {
        {"isert", {{"op", "isert"}, {"table", "products"}, {"values", {{"code", "B1"}}}}},
        {"rawDelete", {{"op", "rawDelete"}, {"sql", "DELETE FROM products"}, {"args", nullptr}}},
        {"query", {{"op", "query"}, {"table", "products"}}},
        {"batch", {{"op", "batch"}, {"ops", Json::array({insert})}}},
    };
    for (const auto& c : cases) {
        // The refused member stands second. If members ran as they were read, the insert before it
        // would already have left a row, so the count of zero shows that the whole batch was
        // checked or undone.
        const Json reply =
            call({{"op", "batch"}, {"ops", {insert, c.member, update}}, {"noResult", false}}, 500);
        EXPECT_EQ(
            reply["error"].get<std::string>(),
            LanOperations::unknownBatchMemberSentence(QString::fromLatin1(c.op)).toStdString())
            << c.op;
        EXPECT_EQ(count(QStringLiteral("products")), 0) << c.op;
    }
    // The same two members alone succeed, with one result for each in the order sent. That places
    // the blame for the refusals above on the middle member.
    EXPECT_EQ(call({{"op", "batch"}, {"ops", {insert, update}}, {"noResult", false}})["result"],
              Json::array({1, 1}));
    // The update has no WHERE and finds a row only if the insert ran first, so this also confirms
    // the order. It shows that 2.5 arrives as a fraction as well.
    EXPECT_EQ(count(QStringLiteral("products"), QStringLiteral("stock = 2.5")), 1);
}

TEST_F(LanServerTest, MalformedRequestsGetAnErrorReplyAndTheServerStaysUp) {
    // 200,000 values for a statement with a single placeholder.
    const std::string hugeArgs = [] {
        std::string args = R"({"op":"rawQuery","sql":"SELECT ?","args":[)";
        for (int i = 0; i < 200000; ++i)
            args += i ? ",1" : "1";
        return args + "]}";
    }();
    // Brackets nested 100,000 deep with nothing else around them. The next body puts 5,000 levels
    // where an argument belongs, so the nesting is met inside an otherwise ordinary request.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepValue = R"({"op":"rawQuery","sql":"SELECT ?","args":[)" +
                                  std::string(5000, '[') + std::string(5000, ']') + "]}";
    // The text in after goes behind the nested value, inside the outer object. For depth 2 and
    // ,"y":2 the result is {"op":"hello","x":{"a":{"a":1}},"y":2}.
    const auto nestedObjects = [](int depth, const std::string& after) {
        std::string body = R"({"op":"hello","x":)";
        for (int i = 0; i < depth; ++i)
            body += R"({"a":)";
        body += "1" + std::string(depth, '}');
        return body + after + "}";
    };
    // One argument of 8 MiB. The list below drops its last three characters, the quote and both
    // brackets, so the string is never closed.
    const std::string longString =
        R"({"op":"rawQuery","sql":"SELECT ?","args":[")" + std::string(8 << 20, 'x') + R"("]})";
    // Each entry must be refused with status 500, so a request the server accepts does not belong
    // here. They range from nesting and numbers out of range, through broken JSON and fields of
    // the wrong type, to SQL placed where a table or column name is expected.
    const std::vector<std::string> bodies{
        nestedObjects(100000, ""),
        nestedObjects(100000, R"(,"y":2)"),
        nestedObjects(40, R"(,"y":2)"),
        longString.substr(0, longString.size() - 3),
        R"({"op":"rawQuery","sql":"SELECT ?","args":[1e999999]})",
        R"({"op":"rawQuery","sql":"SELECT ?","args":[-1e400]})",
        R"({"op":"rawQuery","sql":"SELECT ?","args":[)" + std::string(100000, '9') + "]}",
        R"({"op":"execute","sql":"BEGIN"})",
        "",
        "{",
        R"({"op":"insert","table":"products","values":{"code":"A")",
        "[1,2,3]",
        "\"hello\"",
        "null",
        "{\"op\":\"hello\xff\"}",
        R"({})",
        R"({"op":42})",
        R"({"op":null})",
        R"({"op":"dropEverything"})",
        R"({"op":"txnCommit"})",
        R"({"op":"txnCommit","txn":7})",
        R"({"op":"query"})",
        R"({"op":"query","table":["products"]})",
        R"({"op":"query","table":"products","limit":"10"})",
        R"({"op":"query","table":"products","limit":1.5})",
        R"({"op":"query","table":"products","columns":"code"})",
        R"({"op":"query","table":"products","columns":[1,2]})",
        R"({"op":"query","table":"products","distinct":"yes"})",
        R"({"op":"query","table":"products","whereArgs":{"a":1}})",
        R"({"op":"query","table":"products; DROP TABLE products"})",
        R"({"op":"query","table":"products","columns":["code FROM products; --"]})",
        R"({"op":"query","table":"nowhere"})",
        R"({"op":"insert","table":"products","values":[1,2]})",
        R"({"op":"insert","table":"products","values":{"code = 1; --":"x"}})",
        R"({"op":"insert","table":"products","values":{"code":"A"},"nullColumnHack":"x) --"})",
        R"({"op":"insert","table":"products","values":{"code":"A","name":"b"},"conflict":9})",
        R"({"op":"insert","table":"products","values":{"code":"A","name":"b"},"conflict":"replace"})",
        R"({"op":"insert","table":"products","values":{"code":{"$bytes":"***"},"name":"b"}})",
        R"({"op":"insert","table":"products","values":{"code":{"$bytes":5},"name":"b"}})",
        R"({"op":"update","table":"sqlite_master","values":{"sql":"x"}})",
        R"({"op":"delete","table":"products WHERE 1=1; --"})",
        R"({"op":"execute"})",
        R"({"op":"execute","sql":"SELECT 1; DROP TABLE products"})",
        R"({"op":"rawInsert","sql":123})",
        R"({"op":"batch"})",
        R"({"op":"batch","ops":{"op":"insert"}})",
        R"({"op":"batch","ops":[1,"x",null]})",
        R"({"op":"batch","ops":[{"op":"insert","table":"nowhere","values":{"a":1}}]})",
        R"({"op":"insert","txn":"T999999","table":"products","values":{"code":"A","name":"b"}})",
        R"({"op":"insert","txn":12,"table":"products","values":{"code":"A","name":"b"}})",
        hugeArgs,
        deep,
        deepValue,
    };
    for (const std::string& body : bodies) {
        const auto reply = post(body);
        // The start of the body is printed to tell which entry failed, cut to 80 characters
        // because some entries run to megabytes.
        ASSERT_TRUE(reply) << body.substr(0, 80);
        EXPECT_EQ(reply->status, 500) << body.substr(0, 80);
        const Json answer = bodyOf(reply);
        EXPECT_EQ(answer["ok"], false) << body.substr(0, 80);
        EXPECT_TRUE(answer["error"].is_string() && !answer["error"].empty()) << body.substr(0, 80);
    }
    // Refused from its declared length, the body may find the connection
    // closed before it is all written.
    const auto tooBig = post(std::string(LanServer::kMaxBodyBytes + 1, ' '));
    if (tooBig) {
        EXPECT_GE(tooBig->status, 400);
    }

    EXPECT_EQ(call({{"op", "hello"}})["ok"], true);
    // Several bodies try to drop the products table, so its presence is checked in the schema. The
    // count below then shows that none of the inserts, alone or in a batch, was stored.
    EXPECT_EQ(count(QStringLiteral("sqlite_master"), QStringLiteral("name = 'products'")), 1);
    EXPECT_EQ(count(QStringLiteral("products")), 0);
}

TEST_F(LanServerTest, AStartOnATakenPortLeavesTheServerStopped) {
    const int port = server().port();
    // Starting again first stops the running server, so its own port is free.
    server().start(port, dbPath_, kCompany);
    EXPECT_EQ(server().port(), port);

    // The port is taken once by an ordinary socket and once by one that allows sharing. In the
    // second case a server that also asked for sharing could bind without an error and divide the
    // connections with the other program.
    for (bool reusePort : {false, true}) {
        const int squatter = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        if (reusePort)
            setsockopt(squatter, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes));
        // The port is left at zero, so the system picks a free one and getsockname() reads it back
        // below. This avoids a fixed number that might be in use on the machine running the test.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(squatter, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(listen(squatter, 1), 0);
        socklen_t length = sizeof(address);
        getsockname(squatter, reinterpret_cast<sockaddr*>(&address), &length);
        server().start(ntohs(address.sin_port), dbPath_, kCompany);
        EXPECT_FALSE(server().isRunning()) << "port shared with another program";
        // The earlier port must not linger: a stopped server reports zero.
        EXPECT_EQ(server().port(), 0);
        ::close(squatter);
    }
}
