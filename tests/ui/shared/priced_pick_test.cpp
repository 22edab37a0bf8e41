/*
 * Checks at which prices PricedPick::refusal stays silent and at which it answers with the refusal
 * for edit_price. An empty string means the price may stand.
 */
#include "ui/shared/dialogs/priced_pick.h"

#include "auth/auth_service.h"
#include "auth/permission_refusal.h"
#include "data/models/app_user.h"
#include "support/temp_company.h"
#include "support/test_users.h"

#include <gtest/gtest.h>

namespace {

// The price a document takes for a picked product, as the till allows it.
TEST(PricedPickTest, AnotherPriceThanTheListNeedsTheRightToChangePrices) {
    struct Case {
        const char* label;
        QStringList permissions;
        double price;
        bool refused;
    };
    // Against a list price of 250, the second and third cases fix the tolerance: 0.004 off still
    // passes and 0.006 off is refused.
    const Case cases[] = {
        {"the list price", {}, 250, false},
        {"float noise of a typed figure", {}, 250.004, false},
        {"over half a cent off", {}, 250.006, true},
        {"a lower price", {}, 200, true},
        {"a higher price", {}, 300, true},
        {"a lower price with the right", {QStringLiteral("edit_price")}, 200, false},
    };
    const QString pin = QStringLiteral("482913");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempCompany company;
        addTestUser(QStringLiteral("Lucía"), AppUser::kCajero, pin, c.permissions);
        ASSERT_TRUE(AuthService::instance().loginConPin(pin).has_value());
        EXPECT_EQ(PricedPick::refusal(c.price, 250),
                  c.refused ? PermissionRefusal::of(QStringLiteral("edit_price")) : QString());
        // AuthService is one instance shared by the whole process, so without this the case's user
        // would still be signed in when the next case starts.
        AuthService::instance().logout();
    }
}

}  // namespace
