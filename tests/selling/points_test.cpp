#include "support/selling_fixture.h"

#include "data/people/customer_repository.h"
#include "data/people/loyalty_service.h"
#include "data/settings/pos_settings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

namespace {

// The points a "Venta cobrada" toast says were earned; 0 when it names none.
int pointsToasted(const QString& toast) {
    static const QRegularExpression earned(QStringLiteral("pts (?:\u2212\\d+ )?\\+(\\d+) "));
    const QRegularExpressionMatch match = earned.match(toast);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

qint64 storedPoints(const Customer& customer) {
    return CustomerRepository().findById(*customer.id)->points;
}

}  // namespace

// The toast after a sale tells the points the sale credited, whatever the
// rate: a rate such as 0.1 must not lose the last point to a binary quotient
// a hair short of the whole number (L 2.30 at 0.1 is 23 points, not 22).
TEST(SellingPoints, TheToastTellsThePointsTheSaleCredited) {
    for (const double earnPer : {1.0, 0.1, 0.03}) {
        SellingFixture f;
        LoyaltyConfig loyalty;
        loyalty.enabled = true;
        loyalty.earnPer = earnPer;
        LoyaltyService::instance().save(loyalty);
        PosSettings::stockMode = StockMode::allow;
        PosSettings::autoNewOrder = false;
        const Product product = f.addProduct(QStringLiteral("A"), 1, 0);
        const Customer customer = f.addCustomer(QStringLiteral("Marta"), 1);
        f.readyToSell();
        for (const Customer& loaded : f.session().cart().customers())
            if (loaded.id == customer.id)
                f.session().cart().setCustomer(loaded);

        std::mt19937 random(20261218);
        std::uniform_int_distribution<int> cents(1, 500000);
        QList<double> totals{2.30};
        while (totals.size() < 1000)
            totals.append(cents(random) / 100.0);
        for (const double total : totals) {
            const qint64 before = storedPoints(customer);
            f.prompts.titled.clear();
            f.session().cart().put(CartLine(product, std::nullopt, std::nullopt, 1, total, true),
                                   false);
            f.session().checkout().charge();
            ASSERT_EQ(f.prompts.titled.size(), 1) << total;
            const qint64 credited = storedPoints(customer) - before;
            ASSERT_EQ(pointsToasted(f.prompts.titled.first()), credited)
                << "L " << total << " at " << earnPer << ": "
                << f.prompts.titled.first().toStdString();
        }
        PosSettings::stockMode = StockMode::warn;
    }
}
