/*
 * Runs a current RemoteDb against a small server that answers as an older principal would, and
 * checks that values and rows still arrive intact. OldPrincipal notes whether each request asked
 * for rows as arrays, drops that wish and lets LanOperations do the work on the fixture's
 * database. A relay in between counts the connections the register needs.
 */
#include "lan_fixture.h"

#include "net/lan_http_server.h"
#include "net/lan_operations.h"
#include "support/tcp_relay.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

using Json = LanCodec::Json;

// A principal of the release before rows as arrays, gzip and kept
// connections: one request per connection, every member it does not know
// ignored, rows as objects, nothing packed.
class OldPrincipal {
public:
    // The handler keeps a reference to exec, so the database has to outlive this object.
    explicit OldPrincipal(AppExec& exec) : server_(limits()) {
        server_.Post("/db", [this, &exec](const httplib::Request& request,
                                          httplib::Response& response) {
            Json body = Json::parse(request.body);
            {
                // Requests are handled on the server's threads while the test reads the list from
                // its own.
                std::lock_guard lock(mutex_);
                asked_.push_back(body.contains("rowsAs"));
            }
            // Noted first, then removed, so LanOperations answers with rows as objects.
            body.erase("rowsAs");
            const QString op = LanCodec::requiredText(body, "op");
            const Json reply = {{"ok", true},
                                {"result", Json::parse(LanOperations::run(exec, op, body))}};
            response.set_content(reply.dump(), "application/json; charset=utf-8");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server runs, so a caller can connect as soon as the constructor returns.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~OldPrincipal() {
        // The listener returns only after stop(), so the join has to come second.
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::vector<bool> askedForArrays() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    static LanHttpServer::Limits limits() {
        LanHttpServer::Limits limits;
        limits.requestBytes = 1024 * 1024;
        limits.requestsPerConnection = 1;
        return limits;
    }

    LanHttpServer server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<bool> asked_;
};

class RemoteDbOldPrincipal : public LanFixture {};

}  // namespace

TEST_F(RemoteDbOldPrincipal, ANewRegisterReadsAnOldPrincipalsReplies) {
    // The value column has no type, so SQLite stores bytes and reals as they are given.
    principal_->execute(QStringLiteral("CREATE TABLE samples (name TEXT, value)"));
    OldPrincipal old(*principal_);
    TcpRelay relay(old.port());
    RemoteDb db(QStringLiteral("127.0.0.1"), relay.port(), kCode);
    // The length is given because the first byte is zero and would otherwise end the text.
    const QByteArray bytes("\x00\xff", 2);
    db.insert(QStringLiteral("samples"), Row{{QStringLiteral("name"), QStringLiteral("bytes")},
                                              {QStringLiteral("value"), bytes}});
    db.insert(QStringLiteral("samples"), Row{{QStringLiteral("name"), QStringLiteral("real")},
                                              {QStringLiteral("value"), 2.0}});
    const QString sql = QStringLiteral("SELECT name, value FROM samples ORDER BY name");
    const Rows rows = db.rawQuery(sql);
    EXPECT_EQ(rows, principal_->rawQuery(sql));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).value(QStringLiteral("value")), QVariant(bytes));
    // A whole-numbered real must not come back as an integer, which 2.0 easily does on its way
    // through JSON.
    EXPECT_EQ(rows.at(1).value(QStringLiteral("value")).typeId(), QMetaType::Double);
    EXPECT_EQ(db.query(QStringLiteral("samples")), principal_->query(QStringLiteral("samples")));

    // In the order sent: two inserts, which return no rows and do not ask, then rawQuery and
    // query, which do.
    EXPECT_EQ(old.askedForArrays(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(relay.connections(), 4) << "a new connection for every request";
}
