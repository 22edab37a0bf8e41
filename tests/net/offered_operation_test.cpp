/*
 * Offers an addCustomer operation on the principal's server and calls it through RemoteDb,
 * directly or through a relay that swallows chosen replies. kindOfFailure turns the exception a
 * call ends with into a value the tests can compare, while the rows on the principal and the
 * calls_ counter show whether the work was really done. Together they pin down the difference
 * between a request that was certainly not carried out and one that may have been.
 */
#include "lan_fixture.h"

#include "net/lan_connection.h"
#include "net/remote_outcome_unknown.h"
#include "support/loopback_service.h"
#include "support/reply_cutter.h"

#include <gtest/gtest.h>

#include <atomic>

// Operations that a higher layer offers on the principal's server, and how a
// register tells a refused request from one whose answer never came.
namespace {

using Json = LanCodec::Json;

enum class Failure { none, refused, unknown };

// RemoteOutcomeUnknown is caught first, so it counts as unknown even where the second handler
// would match it as well. Any other exception passes through and fails the test.
template <typename Call>
Failure kindOfFailure(Call&& call) {
    try {
        call();
    } catch (const RemoteOutcomeUnknown&) {
        return Failure::unknown;
    } catch (const RemoteDbUnavailable&) {
        return Failure::refused;
    }
    return Failure::none;
}

Json addCustomer(const std::string& name) {
    return {{"op", "addCustomer"}, {"name", name}};
}

class OfferedOperation : public LanFixture {
protected:
    void SetUp() override {
        LanFixture::SetUp();
        // Writes the customer it is sent on the principal's own connection.
        server().offer(QStringLiteral("addCustomer"), [this](AppDb& db, const Json& request) {
            // Counted before the insert, so a call that reaches the handler shows up even if its
            // write fails.
            ++calls_;
            return Json(db.insert(QStringLiteral("customers"),
                                  {{QStringLiteral("name"),
                                    QString::fromStdString(request["name"].get<std::string>())}}));
        });
    }
    void TearDown() override {
        // The handlers capture this test object, so they are taken off the server before the
        // object goes away. Withdrawing also has to work for a name that a test has withdrawn
        // already or has not offered.
        server().withdraw(QStringLiteral("addCustomer"));
        server().withdraw(QStringLiteral("query"));
        LanFixture::TearDown();
    }

    // Atomic because the handler raises it while serving a request and the test reads it from its
    // own thread.
    std::atomic<int> calls_{0};
};

}  // namespace

TEST_F(OfferedOperation, RunsOnThePrincipalAcrossRestartsUntilWithdrawn) {
    EXPECT_TRUE(remote()->send(addCustomer("Ana")).is_number_integer());
    server().stop();
    startServer();
    // Nothing is offered again after the restart: the offer made in SetUp has to survive stop()
    // and startServer().
    EXPECT_TRUE(remote()->send(addCustomer("Beto")).is_number_integer());
    EXPECT_EQ(count(QStringLiteral("customers"), QStringLiteral("name IN ('Ana', 'Beto')")), 2);

    server().withdraw(QStringLiteral("addCustomer"));
    EXPECT_EQ(kindOfFailure([&] { remote()->send(addCustomer("Carla")); }), Failure::refused);
    EXPECT_EQ(failureOf([&] { remote()->send(addCustomer("Carla")); }),
              QStringLiteral("Operación desconocida: addCustomer"));
    // Ana and Beto make two; neither attempt for Carla reached the handler.
    EXPECT_EQ(calls_, 2);
}

TEST_F(OfferedOperation, TheProtocolsOwnOpsCannotBeReplaced) {
    server().offer(QStringLiteral("query"), [](AppDb&, const Json&) { return Json("replaced"); });
    // Had the offer taken the place of the built-in operation, the answer would be the text
    // "replaced" instead of the table's rows.
    const Rows rows = remote()->query(QStringLiteral("customers"));
    EXPECT_EQ(rows.size(), count(QStringLiteral("customers")));
}

TEST_F(OfferedOperation, AnOpThePrincipalDoesNotKnowIsRememberedForTheConnection) {
    server().withdraw(QStringLiteral("addCustomer"));
    const std::unique_ptr<RemoteDb> db = remote(kCode, true);
    // sendIfOffered reports an unknown operation with an empty result, where send throws.
    EXPECT_FALSE(db->sendIfOffered(addCustomer("Ana")));
    EXPECT_FALSE(LanConnection::problem().value()) << "an older principal is no lost connection";

    server().offer(QStringLiteral("addCustomer"), [this](AppDb&, const Json&) {
        ++calls_;
        return Json(1);
    });
    // The operation exists by now, but this RemoteDb remembers the earlier answer, and the counter
    // staying at 0 proves that no request ran it.
    EXPECT_FALSE(db->sendIfOffered(addCustomer("Ana"))) << "not asked again";
    EXPECT_EQ(calls_, 0);
    EXPECT_TRUE(remote()->sendIfOffered(addCustomer("Ana"))) << "another connection asks";
    EXPECT_EQ(calls_, 1);
}

TEST_F(OfferedOperation, OnlyARequestThatWentOutWithoutAnswerLeavesItsOutcomeUnknown) {
    ReplyCutter relay(server().port());
    RemoteDb throughRelay(QStringLiteral("127.0.0.1"), relay.port(), kCode);
    relay.cutReplies("\"op\":\"addCustomer\"", 1);
    // The request goes through and only its reply is lost. Exactly one Ana afterwards also shows
    // that the register did not send it a second time, which would have added another row.
    EXPECT_EQ(kindOfFailure([&] { throughRelay.send(addCustomer("Ana")); }), Failure::unknown);
    EXPECT_EQ(count(QStringLiteral("customers"), QStringLiteral("name = 'Ana'")), 1)
        << "done on the principal all the same";

    // The insert inside the transaction is answered as usual; only the reply to the commit is
    // lost, so the register cannot tell whether Beto was kept.
    relay.cutReplies("\"op\":\"txnCommit\"", 1);
    EXPECT_EQ(kindOfFailure([&] {
                  throughRelay.transaction([](AppExec& exec) {
                      exec.insert(QStringLiteral("customers"),
                                  {{QStringLiteral("name"), QStringLiteral("Beto")}});
                  });
              }),
              Failure::unknown);
    EXPECT_EQ(count(QStringLiteral("customers"), QStringLiteral("name = 'Beto'")), 1);

    EXPECT_EQ(kindOfFailure([&] {
                  throughRelay.send({{"op", "nothing"}});
              }),
              Failure::refused)
        << "the principal answered";
    const QString nowhere = refusingEndpoint();
    // The port is whatever follows the last colon of the endpoint's text.
    RemoteDb unreachable(QStringLiteral("127.0.0.1"), nowhere.section(u':', -1).toInt(), kCode);
    EXPECT_EQ(kindOfFailure([&] { unreachable.send(addCustomer("Carla")); }), Failure::refused)
        << "never reached";
    RemoteDb closed(QStringLiteral("127.0.0.1"), server().port(), kCode);
    closed.close();
    EXPECT_EQ(kindOfFailure([&] { closed.send(addCustomer("Carla")); }), Failure::refused);
    // Covers both Carla attempts: refused has to mean that nothing was written.
    EXPECT_EQ(count(QStringLiteral("customers"), QStringLiteral("name = 'Carla'")), 0);
}
