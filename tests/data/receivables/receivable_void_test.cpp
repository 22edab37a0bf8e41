/*
 * Checks that a voided credit sale leaves the receivables list and the overdue alerts, and then
 * refuses payments and charges. Both tests start from voidedOwingItsCharge, which charges and
 * voids through the repositories a sale that the fixture inserted. Results are read back through
 * the repository, AlertService or the fixture's table readers.
 */
#include "receivables_fixture.h"

#include "alerts/alert_service.h"
#include "data/company/local_db.h"
#include "data/finance/receivable_repository.h"
#include "data/sales/sale_repository.h"

#include "support/honduras_clock.h"
#include "support/message_of.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

const QString kVoided = QStringLiteral("Esta factura está anulada: no admite abonos ni recargos.");

// A void keeps a credit sale's status and sets its paid amount to its total,
// so a late charge added before the void is all it would still owe.
class ReceivableVoidTest : public OnBothExecutors {
protected:
    qint64 voidedOwingItsCharge() {
        // The charge must come before the void, because addCharge refuses a voided sale. Of the
        // 530 owed, the void marks 500 as paid and leaves 30.
        const qint64 id = f.addSale(clock.now().addDays(-40), 500, 0, f.addCustomer("Ana López"));
        ReceivableRepository().addCharge(id, 30, {});
        SaleRepository().voidSale(QStringLiteral("Cobro equivocado"), id, std::nullopt, "Ana");
        return id;
    }

    static QList<AppAlert> receivableAlerts(const QDateTime& now) {
        QList<AppAlert> found;
        for (const AppAlert& alert :
             AlertService(LocalDb::instance().database()).build(AlertInputs{}, now))
            if (alert.module == QStringLiteral("Por cobrar"))
                found << alert;
        return found;
    }

    HondurasClock clock{{2024, 5, 20}, {9, 30}};
    ReceivablesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ReceivableVoidTest);

}  // namespace

TEST_P(ReceivableVoidTest, AVoidedCreditSaleIsNeitherListedNorOverdue) {
    const qint64 open = f.addSale(clock.now().addDays(-40), 100, 0);
    const qint64 voided = voidedOwingItsCharge();
    ASSERT_EQ(f.statusOf(voided), "credit");

    // Both sales are 40 days old with status credit, so neither age nor status tells them apart.
    // Counting the voided one would add a second row and its 30 to the L 100.00.
    const QList<ReceivableRow> rows = ReceivableRepository().creditSales();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].sale.id, open);
    const QList<AppAlert> alerts = receivableAlerts(clock.now());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, "1 factura vencida sin cobrar");
    EXPECT_EQ(alerts[0].detail, "L 100.00 atrasado. El peor: Consumidor Final, 10 días.");
}

TEST_P(ReceivableVoidTest, AVoidedSaleTakesNeitherPaymentsNorChargesAndNothingIsWritten) {
    const qint64 id = voidedOwingItsCharge();
    ReceivableRepository receivables;
    // 30 is exactly what the charge leaves unpaid, so the amount gives no reason to refuse it.
    EXPECT_EQ(messageOf([&] { receivables.registerPayment(id, 30, "Efectivo", {}, {}, {}); }),
              kVoided);
    EXPECT_EQ(messageOf([&] { receivables.addCharge(id, 10, {}); }), kVoided);

    EXPECT_EQ(f.paymentCount(id), 0);
    EXPECT_EQ(f.chargeCount(id), 1);
    EXPECT_EQ(f.paidOf(id), 500);
    EXPECT_EQ(f.statusOf(id), "credit");
}
