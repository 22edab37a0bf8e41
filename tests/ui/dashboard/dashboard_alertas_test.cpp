/*
 * Checks when the dashboard's alerts are counted anew and when a kept result is returned. Each
 * step writes a sale or a cost, asks for the alerts through a recording executor, and compares the
 * titles and the number of reads: one read means the kept result was used, more mean a new count.
 */
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "ui/dashboard/dashboard_load.h"

#include <QTime>

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/recording_exec.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

QStringList titlesOf(const QList<Hallazgo>& alertas) {
    QStringList titles;
    for (const Hallazgo& h : alertas)
        titles << h.titulo;
    return titles;
}

}  // namespace

// The month's alerts of a company are read once and kept while nothing they
// count is written: a sale or a change of cost reads them again, on the file
// as on a register.
class DashboardAlertas : public OnBothExecutors {
protected:
    void sellOne(const QString& code, qint64 productId) {
        SaleItem item;
        item.code = code;
        item.name = code;
        item.qty = 1;
        item.price = 100;
        item.productId = productId;
        SaleRepository().create(std::nullopt, {item});
    }

    // The alerts, and how many reads they took.
    std::pair<QStringList, qsizetype> alertas() {
        RecordingExec recording(company.db());
        const QList<Hallazgo> found = DashboardLoad::alertas(recording, now, key);
        return {titlesOf(found), recording.reads.size()};
    }

    void setCost(double cost) {
        company.db().execute("UPDATE products SET cost = ? WHERE code IN ('A', 'B')", {cost});
    }

    // Members are initialised in this order and depend on it: the clock is set from now, the
    // products need the company, and the key is taken once the company exists. The clock stands at
    // 11:00, an hour before now, on the same day.
    const QDateTime now{QDate(2026, 3, 10), QTime(12, 0)};
    FixedClock clock{now.addSecs(-3600)};
    TempCompany company;
    qint64 a = company.addProduct("A", "A", 100, 10);
    qint64 b = company.addProduct("B", "B", 100, 10);
    QString key = DashboardLoad::openCompany();
};
INSTANTIATE_ON_BOTH_EXECUTORS(DashboardAlertas);

TEST_P(DashboardAlertas, AreKeptUntilASaleOrACatalogueChange) {
    // Each unit sells at 100 and costs 150, so one sale loses 50 and the second, further down,
    // brings the loss to 100.
    setCost(150);
    sellOne("A", a);
    const auto [first, firstReads] = alertas();
    ASSERT_EQ(first, QStringList({"El negocio perdió L 50.00",
                                  "Estás vendiendo «A» por debajo del costo"}));
    EXPECT_GT(firstReads, 1);

    const auto [again, againReads] = alertas();
    EXPECT_EQ(again, first);
    EXPECT_EQ(againReads, 1) << "only the stamp is read";

    sellOne("B", b);
    const auto [afterSale, afterSaleReads] = alertas();
    EXPECT_EQ(afterSale,
              QStringList({"El negocio perdió L 100.00", "Hay 2 productos que vendés a pérdida"}));
    EXPECT_GT(afterSaleReads, 1);

    // At a cost of 10 the same two sales earn 90 each, so both alerts must disappear without any
    // new sale.
    setCost(10);
    EXPECT_EQ(alertas().first, QStringList());

    const QList<Hallazgo> elsewhere = DashboardLoad::alertas(company.db(), now, key + "-otra");
    EXPECT_TRUE(elsewhere.isEmpty());
}
