#include "lan_fixture.h"

#include "net/lan_codec.h"
#include "net/lan_http_server.h"
#include "net/remote_outcome_unknown.h"
#include "net/remote_transaction.h"
#include "support/raw_connection.h"
#include "support/reply_cutter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

// A request that a register cannot take as done never leaves its transaction
// holding the file's write lock, and one refused before anything ran goes
// again.
namespace {

using Json = nlohmann::ordered_json;

class LanRefusal : public LanFixture {
protected:
    QString begin() {
        const auto reply = post(R"({"op":"txnBegin"})");
        return QString::fromStdString(Json::parse(reply->body)["result"].get<std::string>());
    }
    // The principal's answer to committing it: empty when it committed.
    std::string commit(const QString& txn) {
        const auto reply = post(R"({"op":"txnCommit","txn":")" + txn.toStdString() + R"("})");
        const Json body = Json::parse(reply->body);
        return body["ok"].get<bool>() ? std::string() : body["error"].get<std::string>();
    }
};

std::string head(const std::string& code, const QString& txn, std::size_t length) {
    return "POST /db HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nx-tavrin-token: " +
           code + "\r\n" + LanCodec::kTransactionHeader + ": " + txn.toStdString() +
           "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

}  // namespace

TEST_F(LanRefusal, ARequestOfATransactionRefusedOrCutShortEndsItAtOnce) {
    const std::string code = kCode.toStdString();
    const auto none = [](const QString&) { return std::string(); };
    const std::size_t tooBig = static_cast<std::size_t>(LanServer::kMaxBodyBytes) + 1;
    const struct {
        const char* label;
        std::string code;
        std::function<std::string(const QString& txn)> body;
        std::size_t declared;  // 0: the body's own length
        const char* status;
        bool ends;
    } cases[] = {
        {"a declared body over the limit", code, none, tooBig, "413", true},
        {"a body cut short", code, [](const QString&) { return std::string("{\"op\""); }, 100,
         "400", true},
        {"a wrong code", "XYZ-XYZ-XY2", none, tooBig, "401", false},
        {"a statement that fails", code,
         [](const QString& txn) {
             return R"({"op":"execute","sql":"NOT SQL","txn":")" + txn.toStdString() + "\"}";
         },
         0, "500", false},
    };
    for (const auto& c : cases) {
        const QString txn = begin();
        RawConnection connection(server().port());
        ASSERT_TRUE(connection.connected());
        const std::string body = c.body(txn);
        connection.send(head(c.code, txn, c.declared ? c.declared : body.size()) + body);
        connection.finishSending();
        // The principal is done with the request once it closes the connection.
        std::string received;
        EXPECT_TRUE(connection.readToEnd(received)) << c.label;
        EXPECT_EQ(received.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u)
            << c.label << ": " << received;
        EXPECT_EQ(commit(txn),
                  c.ends ? RemoteTransaction::expiredSentence().toStdString() : std::string())
            << c.label;
    }
}

TEST_F(LanRefusal, ARegisterRollsBackAtOnceWhenAnAnswerInItsTransactionIsLost) {
    ReplyCutter relay(server().port());
    RemoteDb db(QStringLiteral("127.0.0.1"), relay.port(), kCode);
    const std::string rollback = "\"op\":\"txnRollback\"";
    relay.cutReplies("\"code\":\"B\"", 1);
    const QString failed = failureOf([&] {
        db.transaction([&](AppExec& exec) {
            exec.insert(QStringLiteral("products"), {{"code", "A"}, {"name", "A"}});
            // Code that goes on after a lost answer must not save half its work.
            const QString lost = failureOf([&] {
                exec.insert(QStringLiteral("products"), {{"code", "B"}, {"name", "B"}});
            });
            EXPECT_FALSE(lost.isEmpty());
            EXPECT_EQ(relay.seen(rollback), 1) << "rolled back before the work goes on";
            exec.insert(QStringLiteral("products"), {{"code", "C"}, {"name", "C"}});
        });
    });
    EXPECT_EQ(failed, RemoteTransaction::expiredSentence());
    EXPECT_EQ(relay.seen(rollback), 1) << "once";
    EXPECT_EQ(count(QStringLiteral("products")), 0);
    principal_->insert(QStringLiteral("products"), {{"code", "D"}, {"name", "D"}});
    EXPECT_EQ(count(QStringLiteral("products")), 1) << "the file's write lock is free";
}

TEST_F(LanRefusal, ARequestRefusedAsBusyGoesAgainAFewTimes) {
    const struct {
        int refusals;
        int asked;
        bool answered;
    } cases[] = {{1, 2, true}, {3, 4, true}, {5, 4, false}};
    for (const auto& c : cases) {
        std::atomic<int> asked{0};
        httplib::Server busy;
        busy.Post("/db", [&](const httplib::Request&, httplib::Response& response) {
            if (++asked <= c.refusals) {
                response.status = 503;
                response.set_content(LanHttpServer::busyBody(), "application/json");
                return;
            }
            response.set_content(R"({"ok":true,"result":{"company":"Sol"}})", "application/json");
        });
        const int port = busy.bind_to_any_port("127.0.0.1");
        std::thread listener([&busy] { busy.listen_after_bind(); });
        while (!busy.is_running())
            std::this_thread::yield();
        RemoteDb db(QStringLiteral("127.0.0.1"), port, kCode);
        QString company;
        const QString failed = failureOf([&] { company = db.hello(); });
        db.close();
        busy.stop();
        listener.join();
        EXPECT_EQ(asked, c.asked) << c.refusals;
        EXPECT_EQ(company, c.answered ? QStringLiteral("Sol") : QString()) << c.refusals;
        EXPECT_EQ(failed.isEmpty(), c.answered) << c.refusals;
    }
}
