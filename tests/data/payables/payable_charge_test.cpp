/*
 * Adds and deletes surcharges on credit purchases and checks what is then owed, the stored status
 * and the list of purchases still on credit. Purchases come from the fixture, changes go through
 * PayableRepository, and the results are read back from both. A charge raises what is owed without
 * touching what was paid, so status and debt are checked apart.
 */
#include "payables_fixture.h"

#include "data/finance/payable_repository.h"
#include "db/app_exec.h"

#include "support/honduras_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class PayableChargeTest : public OnBothExecutors {
protected:
    QList<PayableRow> listed() { return PayableRepository().creditPurchases(); }

    // Declared before f, since members are built in this order and the fixture must find the clock
    // already set.
    HondurasClock clock{{2024, 5, 20}, {9, 30}};
    PayablesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(PayableChargeTest);

}  // namespace

TEST_P(PayableChargeTest, AChargeReopensAPaidPurchaseAndNamesItselfWhenGivenNoNote) {
    const qint64 id = f.addPurchase(clock.now(), 400, 400, "paid");
    PayableRepository().addCharge(id, 25, {});
    EXPECT_EQ(f.statusOf(id), "credit");
    EXPECT_EQ(f.paidOf(id), 400);

    const QList<AccountCharge> charges = PayableRepository().chargesOf(id);
    ASSERT_EQ(charges.size(), 1);
    EXPECT_EQ(charges[0].note, "Recargo por mora");
    EXPECT_EQ(charges[0].amount, 25);
    EXPECT_EQ(charges[0].date, clock.now());
    const QList<PayableRow> rows = listed();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].charges, 25);
    // 400 of purchase plus 25 of charge, less the 400 paid.
    EXPECT_EQ(rows[0].owed(), 25);
}

TEST_P(PayableChargeTest, AChargeNotAboveZeroOrBeyondTheLargestAmountIsRefusedAndWritesNothing) {
    const qint64 id = f.addPurchase(clock.now(), 400, 400, "paid");
    // NaN compares false with everything and infinity is above zero, so a plain test for "zero or
    // less" would let both through.
    for (const double amount : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(messageOf([&] { PayableRepository().addCharge(id, amount, "mora"); }),
                  "El recargo debe ser mayor que cero.")
            << amount;
    // One cent above the largest amount allowed.
    EXPECT_EQ(messageOf([&] { PayableRepository().addCharge(id, 100'000'000, "mora"); }),
              "El monto no puede pasar de L 99,999,999.99.");
    EXPECT_TRUE(PayableRepository().chargesOf(id).isEmpty());
    EXPECT_EQ(f.statusOf(id), "paid");
}

TEST_P(PayableChargeTest, DeletingAChargeLeavesWhatWasPaidAndTheStatus) {
    const qint64 id = f.addCredit(1000, 0);
    PayableRepository payables;
    payables.addCharge(id, 50, "mora de abril");
    // Pays the 1000 and the 50 of the charge in full, which turns the status to paid.
    payables.registerPayment(id, 1050, "Efectivo", {}, {}, {});
    ASSERT_EQ(f.statusOf(id), "paid");
    payables.addCharge(id, 30, {});
    ASSERT_EQ(f.statusOf(id), "credit");

    // The last charge is the 30. Without it nothing is owed, yet the status stays credit and the
    // purchase stays listed.
    payables.deleteCharge(*payables.chargesOf(id).last().id);
    EXPECT_EQ(f.statusOf(id), "credit");
    EXPECT_EQ(f.paidOf(id), 1050);
    const QList<PayableRow> rows = listed();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].owed(), 0);
    // With nothing owed it is not overdue, even 90 days on.
    EXPECT_FALSE(rows[0].isOverdue(30, clock.now().addDays(90)));
}

TEST_P(PayableChargeTest, EachListedPurchaseCarriesItsSuppliersName) {
    const qint64 linked = f.addSupplier("Distribuidora Lempira");
    const qint64 deleted = f.addSupplier("Ya no existe");
    // The row is removed directly, so the purchase made below names a supplier id that no longer
    // exists.
    f.db().remove("suppliers", "id = ?", {deleted});
    const qint64 blank = f.addSupplier("");
    const struct {
        const char* label;
        QString own;
        std::optional<qint64> supplierId;
        const char* shown;
    } cases[] = {
        {"linked supplier", "Texto viejo", linked, "Distribuidora Lempira"},
        {"supplier deleted", "Ferretería Centro", deleted, "Ferretería Centro"},
        {"linked with an empty name", "Texto propio", blank, "Texto propio"},
        {"no supplier at all", "", std::nullopt, "Sin proveedor"},
    };
    int minutes = 0;
    // Each purchase is dated a minute after the one before, so the list, oldest first, comes in
    // the order of the cases.
    for (const auto& c : cases)
        f.addPurchase(clock.now().addSecs(60 * ++minutes), 100, 0, "credit", {}, c.own,
                      c.supplierId);
    // A paid purchase without charges must not be listed, so the count stays at the number of
    // cases.
    f.addPurchase(clock.now(), 100, 100, "paid");

    const QList<PayableRow> rows = listed();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].supplierName, cases[i].shown) << cases[i].label;
}
