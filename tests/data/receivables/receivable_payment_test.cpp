/*
 * Checks payments made against a credit sale: the amounts accepted, the text and moment stored
 * with them, and their effect on the open cash register. Rules that do not depend on sales are run
 * through AccountLedgerChecks, given the receivables repository, this fixture and the message
 * texts expected here.
 */
#include "receivables_fixture.h"

#include "data/cash/register_repository.h"
#include "data/finance/receivable_repository.h"
#include "data/models/cash_register.h"

#include "support/account_ledger_checks.h"
#include "support/honduras_clock.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

class ReceivablePaymentTest : public OnBothExecutors {
protected:
    AppliedPayment pay(qint64 saleId, double amount, const QString& method = "Efectivo",
                       const QString& note = {}, const QString& bank = {},
                       const QString& number = {}) {
        return ReceivableRepository().registerPayment(saleId, amount, method, note, bank, number);
    }

    HondurasClock clock{{2024, 5, 20}, {15, 4, 5}};
    ReceivablesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ReceivablePaymentTest);

}  // namespace

TEST_P(ReceivablePaymentTest, APaymentAppliesUpToWhatIsOwedAndSettlesWithinTheTolerance) {
    AccountLedgerChecks::paymentsApplyUpToWhatIsOwed<ReceivableRepository>(f);
}

// The %1 in the message takes the place of the amount owed.
TEST_P(ReceivablePaymentTest, MoreThanIsOwedIsRefusedAndWritesNothing) {
    AccountLedgerChecks::moreThanIsOwedIsRefused<ReceivableRepository>(
        f, "Debe %1. No se puede abonar de más.");
}

TEST_P(ReceivablePaymentTest, AnAmountThatIsNotAboveZeroOrASaleThatIsNotThereIsRefused) {
    AccountLedgerChecks::aBadAmountOrAMissingDocumentIsRefused<ReceivableRepository>(
        f, "La venta no existe.");
}

// An empty note becomes "Abono", and the cheque data follow the note after a dot, with just the
// parts that were given: the number alone, the bank alone, or both. The clock stands still, so all
// four payments share one moment and the expected order is the order in which they were made.
TEST_P(ReceivablePaymentTest, ThePaymentKeepsItsMethodMomentAndNoteWithTheChequeData) {
    const qint64 id = f.addCredit(1000, 0);
    pay(id, 100);
    pay(id, 200, "Cheque", {}, {}, "55");
    pay(id, 300, "Cheque", {}, "Y", {});
    pay(id, 50, "Cheque", "parcial", "X", "123");

    const QList<AccountPayment> payments = ReceivableRepository().paymentsOf(id);
    ASSERT_EQ(payments.size(), 4);
    const QStringList expected{"Efectivo 100 Abono", "Cheque 200 Abono · N.º 55",
                               "Cheque 300 Abono · Cheque Y",
                               "Cheque 50 parcial · Cheque X N.º 123"};
    for (int i = 0; i < payments.size(); ++i) {
        const AccountPayment& p = payments[i];
        EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(p.method).arg(p.amount).arg(p.note), expected[i]);
        EXPECT_EQ(p.date, clock.now());
    }
}

TEST_P(ReceivablePaymentTest, PaymentsAndChargesAreListedInTheOrderTheyWereMade) {
    AccountLedgerChecks::paymentsAndChargesListInTheOrderMade<ReceivableRepository>(f, clock);
}

// Of the two payments, the 200 in cash counts towards the drawer and the 100 by transfer does not.
// The register is opened first so that both fall within its session, and comparing with the figure
// taken before isolates their effect from the opening amount.
TEST_P(ReceivablePaymentTest, ACashPaymentOnAccountRaisesTheOpenRegistersExpectedCash) {
    RegisterRepository registers;
    const CashRegister open = registers.open(std::nullopt, "Ana", 1000);
    const double before = registers.expectedCash(open);
    const qint64 id = f.addCredit(500, 0);
    pay(id, 200);
    pay(id, 100, "Transferencia");
    EXPECT_DOUBLE_EQ(registers.expectedCash(open), before + 200);
}
