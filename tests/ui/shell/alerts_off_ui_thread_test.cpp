#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "db/app_exec.h"
#include "support/numbered_products.h"
#include "support/on_both_executors.h"
#include "support/ui_heartbeat.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shell/alert_feed.h"
#include "ui/shell/home_shell.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Enough sold-out products that building the alerts on the UI thread would
// hold it far longer than a change of module may take, above all on a register.
constexpr int kSoldOut = 20'000;

class ShellAlertsTest : public OnBothExecutors {
protected:
    TempCompany company_;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ShellAlertsTest);

TEST_P(ShellAlertsTest, ChangingModuleNeverHoldsTheUiThreadWhileTheAlertsAreBuilt) {
    addNumberedProducts(company_.db(), kSoldOut, 0, 5);
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
    auto* shell = new HomeShell([] {});
    const std::unique_ptr<QMainWindow> window(showInMainWindow(shell, 1366, 768));
    ASSERT_TRUE(waitUntil([shell] { return !shell->alertFeed()->building(); }));
    // Each page is built once beforehand: what is measured is the change of
    // module and the alerts it sets off, not the first drawing of a page.
    for (const char* module : {"Clientes", "Proveedores"})
        shell->goTo(module);
    ASSERT_TRUE(waitUntil([shell] { return !shell->alertFeed()->building(); }));

    UiHeartbeat heartbeat;
    for (const char* module : {"Clientes", "Proveedores", "Clientes"}) {
        shell->goTo(module);
        QTest::qWait(20);
    }
    ASSERT_TRUE(waitUntil([shell] { return !shell->alertFeed()->building(); }));
    QTest::qWait(50);
    ASSERT_FALSE(shell->alertFeed()->alerts().isEmpty());
    EXPECT_EQ(shell->alertFeed()->alerts().first().title, "20000 productos sin existencia");
    EXPECT_LT(heartbeat.longestHold().count(), 100)
        << "longest stretch between two beats: " << heartbeat.longestGap().count() << " ms";
    AuthService::instance().logout();
}

}  // namespace
