#include "pos_fixture.h"

#include "data/cash/register_repository.h"
#include "data/company/local_db.h"
#include "selling/selling_session.h"
#include "support/numbered_products.h"
#include "support/on_both_executors.h"
#include "support/ui_heartbeat.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/pos/pos_screen.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Enough products that reading them all on the UI thread would hold it far
// longer than a keystroke may wait, locally and above all on a register.
constexpr int kProducts = 20'000;

class PosFirstLoadTest : public OnBothExecutors {
protected:
    TempCompany company_{true};
};
INSTANTIATE_ON_BOTH_EXECUTORS(PosFirstLoadTest);

TEST_P(PosFirstLoadTest, TheUiThreadIsNeverHeldLongWhileALargeCatalogueLoads) {
    addNumberedProducts(company_.db(), kProducts, 50, 0);
    RegisterRepository().open(std::nullopt, QString(), 0);
    // Building the page's widgets is the same work for any catalogue: the
    // beats start once it is built, with its catalogue still on the way.
    auto* screen = new PosScreen;
    ASSERT_TRUE(screen->session().loading());
    UiHeartbeat heartbeat;
    const std::unique_ptr<QWidget> host(showHost(screen, 1366, 768));
    ASSERT_TRUE(waitUntil([&] { return !screen->session().loading(); }));
    QTest::qWait(50);
    EXPECT_GT(screen->session().catalogue().products().size(), kProducts);
    EXPECT_LT(heartbeat.longestHold().count(), 100)
        << "longest stretch between two beats: " << heartbeat.longestGap().count() << " ms";
}

}  // namespace
