#include "support/on_both_executors.h"
#include "support/selling_fixture.h"

#include "data/company/local_db.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "selling/sale_submission.h"

#include <QUuid>

#include <gtest/gtest.h>

// A sale whose line carries more than a line may is refused where it is
// recorded, also when a register hands it over without the counter's checks
// (an older register, a hand-made request): on the principal nothing is stored.
ON_BOTH_EXECUTORS(SaleLineBound);

namespace {

qint64 storedSales() {
    return LocalDb::instance()
        .database()
        .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM sales"))
        .first()
        .toInt(QStringLiteral("n"));
}

SaleRequest requestFor(const Product& product, double qty) {
    SaleRequest request;
    request.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    SaleItem item;
    item.productId = product.id;
    item.name = product.name;
    item.qty = qty;
    item.price = product.price;
    request.items = {item};
    return request;
}

}  // namespace

TEST_P(SaleLineBound, ALinePastTheMostIsRefusedAndNothingIsStored) {
    SellingFixture f;
    const Product diesel = f.addProduct(QStringLiteral("DSL"), 95, 20000, QStringLiteral("Diésel"));
    f.signInAdmin();
    f.openRegister();
    for (const double qty : {99'999'999'999.0, 10'000.01}) {
        const SaleOutcome outcome =
            SaleSubmission::submit(LocalDb::instance().database(), requestFor(diesel, qty), false);
        EXPECT_EQ(outcome.kind, SaleOutcome::Kind::refused) << qty;
        EXPECT_EQ(outcome.message, QStringLiteral("La cantidad de Diésel pasa de 10,000.")) << qty;
    }
    EXPECT_EQ(storedSales(), 0);
    EXPECT_DOUBLE_EQ(f.reread(diesel).stock, 20000);

    const SaleOutcome most =
        SaleSubmission::submit(LocalDb::instance().database(), requestFor(diesel, 10'000), false);
    EXPECT_EQ(most.kind, SaleOutcome::Kind::saved) << most.message.toStdString();
    EXPECT_EQ(storedSales(), 1);
}
