/*
 * Checks that opening a company, and later reloading its settings, fills the static
 * ProductDefaults from that company's stored values.
 */
#include "data/catalogue/product_defaults.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "net/lan_server.h"
#include "session/company_session.h"
#include "support/temp_data_dir.h"

#include <gtest/gtest.h>

TEST(CompanySettings, LoadingACompanysSettingsLoadsItsProductDefaults) {
    TempDataDir data;
    CompanyRegistry::unload();
    CompanyRegistry::load();
    // A wrong value planted on purpose: finding 40 afterwards proves that open() replaced it.
    ProductDefaults::margin = 1;
    CompanySession::open(CompanyRegistry::current());
    EXPECT_DOUBLE_EQ(ProductDefaults::margin, 40);

    LocalDb::instance().setMeta("pd_margin", "32.5");
    LocalDb::instance().setMeta("pd_exempt", "1");
    // Reads the new values in place, without reopening the company.
    CompanySession::loadCompanySettings();
    EXPECT_DOUBLE_EQ(ProductDefaults::margin, 32.5);
    EXPECT_TRUE(ProductDefaults::exempt);

    // Cleaned up by hand, as there is no fixture class to do it.
    LanServer::instance().stop();
    LocalDb::instance().close();
    CompanyRegistry::unload();
}
