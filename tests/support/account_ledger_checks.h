/*
 * Function templates that run the same ledger checks for both sides of credit. Each one creates
 * documents through the fixture, pays or charges them through a Repository, and then compares the
 * returned result with what the fixture reads back from storage. Where the two sides word an error
 * differently, the caller passes in the sentence. What is owed is the total plus charges minus
 * what was paid, and a document counts as paid once that reaches zero.
 */
#pragma once

#include "data/models/account_charge.h"
#include "data/models/account_payment.h"
#include "data/models/applied_payment.h"
#include "support/honduras_clock.h"
#include "support/message_of.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The checks that purchases bought and sales sold on credit share, since one
// ledger keeps both: `Fixture` adds a document on credit (`addCredit(total,
// paid)`) and reads back its `paidOf` and `statusOf`; `Repository` pays and
// charges it.
namespace AccountLedgerChecks {

// The amount is rounded to the cent and then held to what is owed. So 99.995 against 100 settles
// it, 99.99 leaves 0.01 open, and 100.009 is recorded as 100. A charge raises the debt: 1000 + 50
// with 1000 paid leaves 50.
template <typename Repository, typename Fixture>
void paymentsApplyUpToWhatIsOwed(Fixture& f) {
    const struct {
        const char* label;
        double total, charge, paid, amount;
        double applied, balance;
        const char* status;
    } cases[] = {
        {"part of the total", 300, 0, 0, 100, 100, 200, "credit"},
        {"the whole balance", 300, 0, 50, 250, 250, 0, "paid"},
        {"short by half a cent, paid to the cent", 100, 0, 0, 99.995, 100, 0, "paid"},
        {"short by a cent", 100, 0, 0, 99.99, 99.99, 0.01, "credit"},
        {"half a cent over, recorded as what is owed", 50, 0, 0, 50.005, 50, 0, "paid"},
        {"just within the tolerance over, recorded as what is owed", 100, 0, 0, 100.009, 100, 0,
         "paid"},
        {"the charge is owed too", 1000, 50, 1000, 50, 50, 0, "paid"},
        {"the charge left unpaid", 1000, 50, 0, 1000, 1000, 50, "credit"},
        {"nothing owed, a fraction of a cent", 100, 0, 100, 0.005, 0, 0, "paid"},
    };
    for (const auto& c : cases) {
        const qint64 id = f.addCredit(c.total, c.paid);
        if (c.charge > 0)
            Repository().addCharge(id, c.charge, {});
        const AppliedPayment result =
            Repository().registerPayment(id, c.amount, "Efectivo", {}, {}, {});
        // The tolerance absorbs binary rounding and is far below a cent, so 99.99 could not pass
        // for 100.
        EXPECT_NEAR(result.applied, c.applied, 1e-9) << c.label;
        EXPECT_NEAR(result.paidBefore, c.paid, 1e-9) << c.label;
        EXPECT_NEAR(result.balance, c.balance, 1e-9) << c.label;
        EXPECT_NEAR(f.paidOf(id), c.paid + c.applied, 1e-9) << c.label;
        EXPECT_EQ(f.statusOf(id), c.status) << c.label;
        // What addCredit() marks as already paid is not listed as a payment, so just the one made
        // here appears. That holds even when the applied amount is 0.
        const QList<AccountPayment> payments = Repository().paymentsOf(id);
        ASSERT_EQ(payments.size(), 1) << c.label;
        EXPECT_NEAR(payments[0].amount, c.applied, 1e-9) << c.label;
    }
}

// Oldest first; the same moment in the order stored; another document's apart.
template <typename Repository, typename Fixture>
void paymentsAndChargesListInTheOrderMade(Fixture& f, HondurasClock& clock) {
    const qint64 id = f.addCredit(1000, 0);
    const qint64 other = f.addCredit(1000, 0);
    Repository books;
    books.registerPayment(id, 10, "Efectivo", "primero", {}, {});
    books.addCharge(id, 5, "primero");
    // The clock goes back a day, so an entry stored second carries the earlier date. It must be
    // listed first, which shows that the date decides and not the order of storing.
    clock.set({2024, 5, 19}, {8, 0});
    books.registerPayment(id, 20, "Efectivo", "antes", {}, {});
    books.addCharge(id, 6, "antes");
    // Forward again: stored last, this entry must be listed after "primero". The two entries of
    // the other document use the same moment and must not appear in either list.
    clock.set({2024, 5, 20}, {15, 4, 5});
    books.registerPayment(id, 30, "Efectivo", "segundo", {}, {});
    books.addCharge(id, 7, "segundo");
    books.registerPayment(other, 99, "Efectivo", "otra", {}, {});
    books.addCharge(other, 9, "otra");

    QStringList paid;
    for (const AccountPayment& p : books.paymentsOf(id))
        paid << p.note;
    EXPECT_EQ(paid, (QStringList{"antes", "primero", "segundo"}));
    QStringList charged;
    for (const AccountCharge& c : books.chargesOf(id)) {
        charged << c.note;
        EXPECT_TRUE(c.id.has_value());
    }
    EXPECT_EQ(charged, (QStringList{"antes", "primero", "segundo"}));
}

// `overpaid` is the side's sentence with %1 for what is owed.
template <typename Repository, typename Fixture>
void moreThanIsOwedIsRefused(Fixture& f, const QString& overpaid) {
    const auto pay = [](qint64 id, double amount) {
        Repository().registerPayment(id, amount, "Efectivo", {}, {}, {});
    };
    const qint64 id = f.addCredit(1000, 1000);
    Repository().addCharge(id, 50, {});
    // The total is fully paid, so the charge of 50 is all that is owed. Two cents over is beyond
    // the tolerance that lets 100.009 pass for 100, so the payment is refused and not trimmed.
    EXPECT_EQ(messageOf([&] { pay(id, 50.02); }), overpaid.arg("L 50.00"));
    const qint64 settled = f.addCredit(1500, 1500);
    EXPECT_EQ(messageOf([&] { pay(settled, 1); }), overpaid.arg("L 0.00"));

    // A refusal must leave no trace. The status is still credit because the charge remains open,
    // although the 1000 of the total was paid.
    EXPECT_EQ(f.paidOf(id), 1000);
    EXPECT_EQ(f.statusOf(id), "credit");
    EXPECT_EQ(f.paymentCount(id), 0);
    EXPECT_EQ(f.paymentCount(settled), 0);
}

// `missing` is the side's sentence for a document that is not there.
template <typename Repository, typename Fixture>
void aBadAmountOrAMissingDocumentIsRefused(Fixture& f, const QString& missing) {
    // The single document stored here has to come through all five attempts unchanged.
    const qint64 id = f.addCredit(300, 0);
    const QString notAboveZero = QStringLiteral("El abono debe ser mayor que cero.");
    const struct {
        const char* label;
        qint64 documentId;
        double amount;
        QString message;
    } cases[] = {
        {"zero", id, 0, notAboveZero},
        {"negative", id, -5, notAboveZero},
        {"not a number", id, std::nan(""), notAboveZero},
        {"infinite", id, std::numeric_limits<double>::infinity(), notAboveZero},
        {"no such document", id + 100, 10, missing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageOf([&] {
                      Repository().registerPayment(c.documentId, c.amount, "Efectivo", {}, {}, {});
                  }),
                  c.message)
            << c.label;
    EXPECT_EQ(f.paidOf(id), 0);
    EXPECT_EQ(f.paymentCount(id), 0);
    // The refused payment must not leave an entry under an id that has no document.
    EXPECT_EQ(f.paymentCount(id + 100), 0);
}

}  // namespace AccountLedgerChecks
