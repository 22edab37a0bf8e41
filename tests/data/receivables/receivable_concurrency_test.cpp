/*
 * Checks that two registers paying the same balance cannot both succeed, first by racing them
 * freely and then by starting the second inside the first one's open transaction. In both, the
 * later payment must see the balance left by the earlier one.
 */
#include "receivables_fixture.h"

#include "data/finance/receivable_repository.h"
#include "db/app_exec.h"

#include "support/another_register.h"
#include "support/on_both_executors.h"
#include "support/register_race.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRounds = 5;
const QString kNothingOwed = QStringLiteral("Debe L 0.00. No se puede abonar de más.");

class ReceivableConcurrencyTest : public OnBothExecutors {
protected:
    // A sale owing 850: 1,000 with a charge of 50, 200 of it paid.
    qint64 owing850() {
        const qint64 id = f.addCredit(1000, 200);
        ReceivableRepository(&f.db()).addCharge(id, 50, {});
        return id;
    }

    // Takes the general executor so that the same payment can run on a register's own database or
    // inside an open transaction.
    static void payAll(AppExec& exec, qint64 id) {
        ReceivableRepository(&exec).registerPayment(id, 850, "Efectivo", {}, {}, {});
    }

    ReceivablesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ReceivableConcurrencyTest);

}  // namespace

TEST_P(ReceivableConcurrencyTest, TwoRegistersPayingTheWholeBalanceAtOnceApplyItOnce) {
    for (int round = 0; round < kRounds; ++round) {
        const qint64 id = owing850();
        const auto pay = [id](AppDb& db) { payAll(db, id); };
        QStringList refusals = raceOnRegisters(f.db(), {pay, pay});
        refusals.sort();
        // Either register may win, so the texts are sorted: the empty one belongs to the payment
        // that went through.
        EXPECT_EQ(refusals, (QStringList{"", kNothingOwed})) << "round " << round;
        EXPECT_EQ(f.paidOf(id), 1050) << "round " << round;
        EXPECT_EQ(f.statusOf(id), "paid") << "round " << round;
        EXPECT_EQ(f.paymentCount(id), 1) << "round " << round;
    }
}

TEST_P(ReceivableConcurrencyTest, APaymentMadeWhileAnotherIsBeingWrittenReadsItsOutcome) {
    const qint64 id = owing850();
    std::future<QString> other;
    f.db().transaction([&](AppExec& exec) {
        payAll(exec, id);
        other = startOnAnotherRegister(f.db(), [id](AppDb& db) { payAll(db, id); });
    });
    // Waited for after the transaction ends, since the other payment may itself be waiting for
    // that commit.
    EXPECT_EQ(other.get(), kNothingOwed);
    EXPECT_EQ(f.paidOf(id), 1050);
    EXPECT_EQ(f.paymentCount(id), 1);
}
