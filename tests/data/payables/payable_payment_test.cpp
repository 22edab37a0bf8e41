/*
 * Checks what registering a payment on a credit purchase writes and what it refuses. The rules on
 * limits, refusals and listing order come from AccountLedgerChecks, which takes the repository as
 * a template argument and the fixture as its way to the data. The tests written out here cover the
 * note built from the cheque data, the effect on the register's expected cash, and rounding to the
 * cent. Payments go through the pay helper, and results are read back through the repository or
 * the fixture.
 */
#include "payables_fixture.h"

#include "core/date_time_text.h"
#include "data/cash/register_repository.h"
#include "data/finance/payable_repository.h"
#include "data/models/cash_register.h"
#include "db/app_exec.h"

#include "support/account_ledger_checks.h"
#include "support/honduras_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

class PayablePaymentTest : public OnBothExecutors {
protected:
    // Only the purchase and the amount are required; the defaults make a cash payment without
    // note, bank or number.
    AppliedPayment pay(qint64 purchaseId, double amount, const QString& method = "Efectivo",
                       const QString& note = {}, const QString& bank = {},
                       const QString& number = {}) {
        return PayableRepository().registerPayment(purchaseId, amount, method, note, bank, number);
    }

    HondurasClock clock{{2024, 5, 20}, {15, 4, 5}};
    PayablesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(PayablePaymentTest);

}  // namespace

TEST_P(PayablePaymentTest, APaymentAppliesUpToWhatIsOwedAndSettlesWithinTheTolerance) {
    AccountLedgerChecks::paymentsApplyUpToWhatIsOwed<PayableRepository>(f);
}

TEST_P(PayablePaymentTest, MoreThanIsOwedIsRefusedAndWritesNothing) {
    AccountLedgerChecks::moreThanIsOwedIsRefused<PayableRepository>(
        f, "Debés %1. No se puede pagar de más.");
}

TEST_P(PayablePaymentTest, AnAmountThatIsNotAboveZeroOrAPurchaseThatIsNotThereIsRefused) {
    AccountLedgerChecks::aBadAmountOrAMissingDocumentIsRefused<PayableRepository>(
        f, "La compra no existe.");
}

TEST_P(PayablePaymentTest, ThePaymentKeepsItsMethodMomentAndNoteWithTheChequeData) {
    const qint64 id = f.addCredit(1000, 0);
    // The four payments vary what the note is built from. An empty note becomes "Abono", and the
    // bank and number are added after it when present. The word "Cheque" appears in the addition
    // for that method, not for a transfer.
    pay(id, 100);
    pay(id, 200, "Cheque", {}, "B1", "000123");
    pay(id, 300, "Cheque", "Segundo pago", "B1", {});
    pay(id, 50, "Transferencia", {}, {}, "000123");

    const QList<AccountPayment> payments = PayableRepository().paymentsOf(id);
    ASSERT_EQ(payments.size(), 4);
    const QStringList expected{"Efectivo 100 Abono", "Cheque 200 Abono · Cheque B1 N.º 000123",
                               "Cheque 300 Segundo pago · Cheque B1",
                               "Transferencia 50 Abono · N.º 000123"};
    for (int i = 0; i < payments.size(); ++i) {
        const AccountPayment& p = payments[i];
        EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(p.method).arg(p.amount).arg(p.note), expected[i]);
        // The clock stands at 15:04:05, so equality also shows that the seconds survive storing.
        EXPECT_EQ(p.date, clock.now());
    }
}

TEST_P(PayablePaymentTest, PaymentsAndChargesAreListedInTheOrderTheyWereMade) {
    AccountLedgerChecks::paymentsAndChargesListInTheOrderMade<PayableRepository>(f, clock);
}

TEST_P(PayablePaymentTest, ACashPaymentLowersTheOpenRegistersExpectedCash) {
    RegisterRepository registers;
    const CashRegister open = registers.open(std::nullopt, "Ana", 1000);
    const qint64 id = f.addCredit(500, 0);
    pay(id, 200);
    pay(id, 100, "Transferencia");
    // The opening 1,000 less the 200 in cash is 800. The transfer of 100 never touches the drawer.
    EXPECT_DOUBLE_EQ(registers.expectedCash(open), 800);
}

TEST_P(PayablePaymentTest, PaymentsAndChargesAreTakenToTheCentAndAnOldTotalStays) {
    // A purchase stored before totals were kept in cents.
    const qint64 id = f.addCredit(25.825, 0);
    PayableRepository().addCharge(id, 5.555, {});
    const AppliedPayment paid = pay(id, 10.004);

    // The amount is rounded before it is applied: 10.004 becomes 10, and the charge of 5.555
    // became 5.56.
    EXPECT_EQ(paid.applied, 10);
    EXPECT_EQ(paid.charges, 5.56);
    // The exact result is 21.385, which rounds up to 21.39.
    EXPECT_EQ(paid.balance, 21.39) << "25.825 + 5.56 − 10, to the cent";
    EXPECT_EQ(PayableRepository().chargesOf(id).first().amount, 5.56);
    EXPECT_EQ(PayableRepository().paymentsOf(id).first().amount, 10);
    EXPECT_EQ(f.paidOf(id), 10);
    EXPECT_EQ(
        f.db().rawQuery("SELECT total FROM purchases WHERE id = ?", {id}).first().toDouble("total"),
        25.825);
}

TEST_P(PayablePaymentTest, LessThanHalfACentIsNoPaymentAndNoCharge) {
    const qint64 id = f.addCredit(100, 0);
    // 0.004 rounds to 0.00, so it meets the same refusal as a zero amount.
    EXPECT_EQ(messageOf([&] { pay(id, 0.004); }), "El abono debe ser mayor que cero.");
    EXPECT_EQ(messageOf([&] { PayableRepository().addCharge(id, 0.004, {}); }),
              "El recargo debe ser mayor que cero.");
    EXPECT_EQ(f.paymentCount(id), 0);
    EXPECT_TRUE(PayableRepository().chargesOf(id).isEmpty());
}
