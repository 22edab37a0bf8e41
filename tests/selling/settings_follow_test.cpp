/*
 * Checks that a counter already loaded takes up settings saved afterwards. Each test loads the
 * counter with readyToSell(), writes new settings through the repositories or ScaleService, calls
 * announceSettingsSaved() and then scans to see the effect. The announcement is the link between
 * the two sides, and it must refresh the settings without reloading the products.
 */
#include "support/selling_fixture.h"

#include "core/module_notifiers.h"
#include "data/catalogue/product_repository.h"
#include "data/settings/business_repository.h"
#include "scale/scale_service.h"

#include <gtest/gtest.h>

// The third case guards the cashier's choice: SAR stays on, but a ticket picked by hand must
// survive the announcement. The outcome is checked on the checkout and again on the stored sale.
TEST(PosSettingsFollow, TheNextSaleFollowsSarAsSavedAfterTheCounterLoaded) {
    struct Case {
        const char* label;
        bool sarAtLoad;
        std::function<void(SellingFixture&)> meanwhile;
        bool invoice;
    };
    const QList<Case> cases = {
        {"SAR set up", false, [](SellingFixture&) { turnSarOn(100); }, true},
        {"SAR switched off", true,
         [](SellingFixture&) {
             Business business = BusinessRepository().get();
             business.sarEnabled = false;
             BusinessRepository().update(business);
         },
         false},
        {"a ticket chosen, SAR left on", true,
         [](SellingFixture& f) { f.session().checkout().setFiscalInvoice(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SellingFixture f;
        // Runs before readyToSell(), so the counter starts out with SAR on.
        if (c.sarAtLoad)
            turnSarOn(100);
        const Product rice =
            f.addProduct(QStringLiteral("ARROZ"), 115, 10, QStringLiteral("Arroz"));
        f.readyToSell();
        c.meanwhile(f);
        // As the settings page does once its save went through.
        announceSettingsSaved();
        EXPECT_EQ(f.session().checkout().fiscalInvoice(), c.invoice);
        f.session().entry().scan(QStringLiteral("ARROZ"));
        ASSERT_TRUE(f.charge());
        // An invoice carries a CAI number and a ticket has none, so emptiness must be the opposite
        // of c.invoice.
        EXPECT_EQ(lastSale().caiNumber.isEmpty(), !c.invoice) << lastSale().caiNumber.toStdString();
    }
}

TEST(PosSettingsFollow, ASaveRereadsTheSettingsButNeverTheCatalogue) {
    SellingFixture f;
    f.addProduct(QStringLiteral("00042"), 50, 100, QStringLiteral("Queso"));
    f.readyToSell();
    // Counted before the extra product is stored, so a reload of the catalogue would show up as
    // one more.
    const qsizetype products = f.session().catalogue().products().size();
    // Written behind the counter's back: only a refresh of the page reads it.
    f.addProduct(QStringLiteral("NUEVO"), 10, 5, QStringLiteral("Nuevo"));
    ScaleConfig scale;
    scale.enabled = true;
    scale.mode = QStringLiteral("weight");
    ScaleService::instance().saveConfig(scale);
    Business business = BusinessRepository().get();
    business.taxRate = 15;
    BusinessRepository().update(business);

    announceSettingsSaved();

    EXPECT_EQ(f.session().catalogue().products().size(), products);
    f.session().entry().scan(QStringLiteral("2000042012507"));
    ASSERT_EQ(f.session().cart().lines().size(), 1) << "the scale label is read as such";
    EXPECT_DOUBLE_EQ(f.session().cart().lines().first().qty, 1.25);
    // The price includes the tax: 1.25 at 50 is 62.50, of which 62.50 / 1.15 = 54.35 is net and
    // 8.15 is ISV. The margin is half a cent.
    EXPECT_NEAR(f.session().cart().totals().isv, 62.5 - 62.5 / 1.15, 0.005);
}
