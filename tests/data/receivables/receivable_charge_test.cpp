/*
 * Checks charges added to a credit sale: how they change what is owed, the sale's status and its
 * place in the list of credit sales. The fixture writes the sales directly, the repository adds or
 * deletes the charges, and the results are read back both from the tables and through the list.
 */
#include "receivables_fixture.h"

#include "data/finance/receivable_repository.h"

#include "support/honduras_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class ReceivableChargeTest : public OnBothExecutors {
protected:
    QList<ReceivableRow> listed() { return ReceivableRepository().creditSales(); }

    HondurasClock clock{{2024, 5, 20}, {9, 30}};
    ReceivablesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ReceivableChargeTest);

}  // namespace

// What is owed is total plus charges less payments: 400 + 25 - 400 = 25. The sale therefore goes
// back to credit and into the list, while the amount paid stays as it was.
TEST_P(ReceivableChargeTest, AChargeReopensAPaidSaleAndNamesItselfWhenGivenNoNote) {
    const qint64 id = f.addSale(clock.now(), 400, 400, std::nullopt, "paid");
    ReceivableRepository().addCharge(id, 25, {});
    EXPECT_EQ(f.statusOf(id), "credit");
    EXPECT_EQ(f.paidOf(id), 400);

    const QList<AccountCharge> charges = ReceivableRepository().chargesOf(id);
    ASSERT_EQ(charges.size(), 1);
    EXPECT_EQ(charges[0].note, "Recargo por mora");
    EXPECT_EQ(charges[0].amount, 25);
    EXPECT_EQ(charges[0].date, clock.now());
    const QList<ReceivableRow> rows = listed();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].charges, 25);
    EXPECT_EQ(rows[0].owed(), 25);
}

// NaN and infinity are among the cases because a plain test for amount <= 0 would let both
// through.
TEST_P(ReceivableChargeTest, AChargeThatIsNotAboveZeroIsRefusedAndWritesNothing) {
    const qint64 id = f.addSale(clock.now(), 400, 400, std::nullopt, "paid");
    for (const double amount : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(messageOf([&] { ReceivableRepository().addCharge(id, amount, "mora"); }),
                  "El recargo debe ser mayor que cero.")
            << amount;
    EXPECT_EQ(f.chargeCount(id), 0);
    EXPECT_EQ(f.statusOf(id), "paid");
}

// Deleting a charge does not work the status out again. The first sale stays paid with 1050
// against a total of 1000.
TEST_P(ReceivableChargeTest, DeletingAChargeLeavesWhatWasPaidAndTheStatus) {
    const qint64 id = f.addCredit(1000, 0);
    ReceivableRepository receivables;
    receivables.addCharge(id, 50, "mora de abril");
    receivables.registerPayment(id, 1050, "Efectivo", {}, {}, {});
    ASSERT_EQ(f.statusOf(id), "paid");
    receivables.deleteCharge(*receivables.chargesOf(id).first().id);
    EXPECT_EQ(f.statusOf(id), "paid");
    EXPECT_EQ(f.paidOf(id), 1050);
    EXPECT_EQ(f.chargeCount(id), 0);

    // A credit sale brought to nothing owed that way stays listed.
    const qint64 open = f.addCredit(100, 60);
    // Owed goes 40, then 80 with the charge, 40 after the payment and 0 once the charge is
    // deleted. The status stays credit, so this sale is the single row listed; the first one is
    // paid.
    receivables.addCharge(open, 40, {});
    receivables.registerPayment(open, 40, "Efectivo", {}, {}, {});
    receivables.deleteCharge(*receivables.chargesOf(open).first().id);
    EXPECT_EQ(f.statusOf(open), "credit");
    const QList<ReceivableRow> rows = listed();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].owed(), 0);
}
