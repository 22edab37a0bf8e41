/*
 * Checks that two payments meeting on one purchase cannot both be applied. The fixture writes a
 * purchase owing 850, and two registers then each try to pay all of it through PayableRepository.
 * One test races them over several rounds, and the other starts the second payment while the first
 * is still inside its transaction. In both, the later payment must be judged by the balance the
 * earlier one left.
 */
#include "payables_fixture.h"

#include "data/finance/payable_repository.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"

#include "support/another_register.h"
#include "support/on_both_executors.h"
#include "support/register_race.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRounds = 5;

class PayableConcurrencyTest : public OnBothExecutors {
protected:
    // A purchase owing 850: 1,000 with a charge of 50, 200 of it paid.
    qint64 owing850() {
        const qint64 id = f.addCredit(1000, 200);
        PayableRepository(&f.db()).addCharge(id, 50, {});
        return id;
    }

    static void payAll(AppExec& exec, qint64 id) {
        PayableRepository(&exec).registerPayment(id, 850, "Efectivo", {}, {}, {});
    }

    PayablesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(PayableConcurrencyTest);

}  // namespace

TEST_P(PayableConcurrencyTest, TwoRegistersPayingTheWholeBalanceAtOnceApplyItOnce) {
    for (int round = 0; round < kRounds; ++round) {
        const qint64 id = owing850();
        const auto pay = [id](AppDb& db) { payAll(db, id); };
        QStringList refusals = raceOnRegisters(f.db(), {pay, pay});
        // Either register may win, so sorting puts the winner's empty message first.
        refusals.sort();
        EXPECT_EQ(refusals, (QStringList{"", "Debés L 0.00. No se puede pagar de más."}))
            << "round " << round;
        // 200 paid at the start plus 850 makes 1,050; a double payment would give 1,900.
        EXPECT_EQ(f.paidOf(id), 1050) << "round " << round;
        EXPECT_EQ(f.statusOf(id), "paid") << "round " << round;
        EXPECT_EQ(f.paymentCount(id), 1) << "round " << round;
    }
}

TEST_P(PayableConcurrencyTest, APaymentMadeWhileAnotherIsBeingWrittenReadsItsOutcome) {
    const qint64 id = owing850();
    std::future<QString> other;
    f.db().transaction([&](AppExec& exec) {
        payAll(exec, id);
        other = startOnAnotherRegister(f.db(), [id](AppDb& db) { payAll(db, id); });
    });
    // Collected after the transaction has returned, when the first payment's outcome can be read.
    EXPECT_EQ(other.get(), "Debés L 0.00. No se puede pagar de más.");
    EXPECT_EQ(f.paidOf(id), 1050);
    EXPECT_EQ(f.paymentCount(id), 1);
}
