#include "auth/auth_service.h"
#include "core/factory_pin.h"
#include "db/app_exec.h"
#include "support/on_both_executors.h"
#include "support/ui_heartbeat.h"
#include "support/wait_until.h"
#include "ui/shell/alert_feed.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/window_control.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Enough sold-out products that building the alerts on the UI thread would
// hold it far longer than a change of module may take, above all on a register.
constexpr int kSoldOut = 20'000;

void addSoldOutProducts(AppExec& exec, int count) {
    exec.execute(QStringLiteral(
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO products (code, name, category, price, stock, min_stock) "
                     "SELECT 'AG-' || i, 'Producto agotado ' || i, 'Cat ' || (i % 40), "
                     "10 + i % 90, 0, 5 FROM n"),
                 {count});
}

class ShellAlertsTest : public OnBothExecutors {
protected:
    TempCompany company_;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ShellAlertsTest);

TEST_P(ShellAlertsTest, ChangingModuleNeverHoldsTheUiThreadWhileTheAlertsAreBuilt) {
    addSoldOutProducts(company_.db(), kSoldOut);
    ASSERT_TRUE(AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault)));
    QMainWindow window;
    auto* shell = new HomeShell([] {});
    window.setCentralWidget(shell);
    window.resize(1366, 768);
    WindowControl::attach(&window);
    window.show();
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
