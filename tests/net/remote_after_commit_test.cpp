#include "lan_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
class RemoteAfterCommit : public LanFixture {};
}  // namespace

// A register's transaction on the principal runs its follow-up work once the
// principal has committed, and drops it when the transaction rolls back.
TEST_F(RemoteAfterCommit, FollowsTheCommitOnThePrincipal) {
    startServer();
    const std::unique_ptr<RemoteDb> db = remote();
    QStringList done;
    db->afterCommit([&] { done << QStringLiteral("outside"); });
    db->transaction([&](AppExec& exec) {
        exec.afterCommit([&] {
            done << QStringLiteral("after %1")
                        .arg(count(QStringLiteral("customers"), QStringLiteral("name = 'Ana'")));
        });
        exec.insert(QStringLiteral("customers"), {{QStringLiteral("name"), QStringLiteral("Ana")}});
        EXPECT_EQ(done.size(), 1);
    });
    EXPECT_EQ(done, QStringList({"outside", "after 1"}));
    EXPECT_THROW(db->transaction([&](AppExec& exec) {
        exec.afterCommit([&] { done << QStringLiteral("rolled back"); });
        throw std::runtime_error("gives up");
    }),
                 std::runtime_error);
    EXPECT_EQ(done.size(), 2);
}
