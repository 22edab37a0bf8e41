#include "receivables_fixture.h"

#include "data/cash/register_repository.h"
#include "data/finance/receivable_repository.h"
#include "data/models/cash_register.h"

#include "support/honduras_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
    const struct {
        const char* label;
        double total, charge, paid, amount;
        double applied, balance;
        const char* status;
    } cases[] = {
        {"part of the total", 300, 0, 0, 100, 100, 200, "credit"},
        {"the whole balance", 300, 0, 50, 250, 250, 0, "paid"},
        {"short by half a cent", 100, 0, 0, 99.995, 99.995, 0.005, "paid"},
        {"short by a cent", 100, 0, 0, 99.99, 99.99, 0.01, "credit"},
        {"half a cent over, recorded as what is owed", 50, 0, 0, 50.005, 50, 0, "paid"},
        {"the charge is owed too", 1000, 50, 1000, 50, 50, 0, "paid"},
        {"the charge left unpaid", 1000, 50, 0, 1000, 1000, 50, "credit"},
        {"nothing owed, a fraction of a cent", 100, 0, 100, 0.005, 0, 0, "paid"},
    };
    for (const auto& c : cases) {
        const qint64 id = f.addCredit(c.total, c.paid);
        if (c.charge > 0)
            ReceivableRepository().addCharge(id, c.charge, {});
        const AppliedPayment result = pay(id, c.amount);
        EXPECT_NEAR(result.applied, c.applied, 1e-9) << c.label;
        EXPECT_NEAR(result.paidBefore, c.paid, 1e-9) << c.label;
        EXPECT_NEAR(result.balance, c.balance, 1e-9) << c.label;
        EXPECT_NEAR(f.paidOf(id), c.paid + c.applied, 1e-9) << c.label;
        EXPECT_EQ(f.statusOf(id), c.status) << c.label;
        const QList<AccountPayment> payments = ReceivableRepository().paymentsOf(id);
        ASSERT_EQ(payments.size(), 1) << c.label;
        EXPECT_NEAR(payments[0].amount, c.applied, 1e-9) << c.label;
    }
}

TEST_P(ReceivablePaymentTest, MoreThanIsOwedIsRefusedAndWritesNothing) {
    const qint64 id = f.addCredit(1000, 1000);
    ReceivableRepository().addCharge(id, 50, {});
    EXPECT_EQ(messageOf([&] { pay(id, 50.02); }), "Debe L 50.00. No se puede abonar de más.");
    const qint64 settled = f.addCredit(1500, 1500);
    EXPECT_EQ(messageOf([&] { pay(settled, 1); }), "Debe L 0.00. No se puede abonar de más.");

    EXPECT_EQ(f.paidOf(id), 1000);
    EXPECT_EQ(f.statusOf(id), "credit");
    EXPECT_EQ(f.paymentCount(id), 0);
    EXPECT_EQ(f.paymentCount(settled), 0);
}

TEST_P(ReceivablePaymentTest, AnAmountThatIsNotAboveZeroOrASaleThatIsNotThereIsRefused) {
    const qint64 id = f.addCredit(300, 0);
    const struct {
        const char* label;
        qint64 saleId;
        double amount;
        const char* message;
    } cases[] = {
        {"zero", id, 0, "El abono debe ser mayor que cero."},
        {"negative", id, -5, "El abono debe ser mayor que cero."},
        {"not a number", id, std::nan(""), "El abono debe ser mayor que cero."},
        {"infinite", id, std::numeric_limits<double>::infinity(),
         "El abono debe ser mayor que cero."},
        {"no such sale", id + 100, 10, "La venta no existe."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageOf([&] { pay(c.saleId, c.amount); }), c.message) << c.label;
    EXPECT_EQ(f.paidOf(id), 0);
    EXPECT_EQ(f.paymentCount(id), 0);
    EXPECT_EQ(f.paymentCount(id + 100), 0);
}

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
    const qint64 id = f.addCredit(1000, 0);
    const qint64 other = f.addCredit(1000, 0);
    ReceivableRepository receivables;
    receivables.registerPayment(id, 10, "Efectivo", "primero", {}, {});
    receivables.addCharge(id, 5, "primero");
    clock.set({2024, 5, 19}, {8, 0});
    receivables.registerPayment(id, 20, "Efectivo", "antes", {}, {});
    receivables.addCharge(id, 6, "antes");
    clock.set({2024, 5, 20}, {15, 4, 5});
    receivables.registerPayment(id, 30, "Efectivo", "segundo", {}, {});
    receivables.addCharge(id, 7, "segundo");
    receivables.registerPayment(other, 99, "Efectivo", "otra", {}, {});
    receivables.addCharge(other, 9, "otra");

    QStringList paid;
    for (const AccountPayment& p : receivables.paymentsOf(id))
        paid << p.note;
    EXPECT_EQ(paid, (QStringList{"antes", "primero", "segundo"}));
    QStringList charged;
    for (const AccountCharge& c : receivables.chargesOf(id)) {
        charged << c.note;
        EXPECT_TRUE(c.id.has_value());
    }
    EXPECT_EQ(charged, (QStringList{"antes", "primero", "segundo"}));
}

TEST_P(ReceivablePaymentTest, ACashPaymentOnAccountRaisesTheOpenRegistersExpectedCash) {
    RegisterRepository registers;
    const CashRegister open = registers.open(std::nullopt, "Ana", 1000);
    const double before = registers.expectedCash(open);
    const qint64 id = f.addCredit(500, 0);
    pay(id, 200);
    pay(id, 100, "Transferencia");
    EXPECT_DOUBLE_EQ(registers.expectedCash(open), before + 200);
}
