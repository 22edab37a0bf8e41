#include "shell_fixture.h"

#include "core/global_store.h"
#include "data/settings/business_repository.h"
#include "support/loopback_service.h"
#include "support/report_queue.h"
#include "support/report_service.h"
#include "support/ui_helpers.h"
#include "support/update_service.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shell/app_menu_bar.h"
#include "ui/shell/app_top_bar.h"
#include "ui/shell/home_shell.h"
#include "ui/support/report_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class SupportEntryTest : public ShellTest {
protected:
    // Runs after every test, even one that stopped at a failed assertion, so short limits or a
    // local server's address never reach the next test.
    void TearDown() override {
        UpdateService::setLimits({UpdateService::kConnectLimit, UpdateService::kResponseLimit});
        UpdateService::instance().setEndpoint(refusingEndpoint());
        ShellTest::TearDown();
    }
    // A new run: the next shell asks the service at `endpoint`.
    static void newRun(const QString& endpoint) {
        UpdateService::instance().load();
        UpdateService::instance().setEndpoint(endpoint);
        UpdateService::instance().setAutoCheck(true);
        UpdateService::instance().resetRun();
    }
    // Opens the report dialog through `open` and returns what it was opened with.
    static std::optional<ReportDialog::Details> reportOpenedBy(const std::function<void()>& open) {
        // Stays empty when no dialog opens or when it is of another kind. The overlay is rejected
        // either way, so none is left open to block the test.
        std::optional<ReportDialog::Details> seen;
        whenDialogOpens([&seen](AppModalOverlay* overlay) {
            if (auto* dialog = qobject_cast<ReportDialog*>(overlay)) {
                seen = dialog->details();
                EXPECT_EQ(dialog->offersScreenshot(), seen->kind == ReportKind::problem);
            }
            overlay->reject();
        });
        open();
        // The result is ignored because a timeout leaves `seen` empty, which the callers assert
        // on.
        waitUntil([&seen] { return seen.has_value(); });
        return seen;
    }
};

TEST_F(SupportEntryTest, TheTopBarAndTheHelpMenuOpenTheReport) {
    // With an endpoint that refuses connections, no update notice can take the place of the report
    // dialog.
    newRun(refusingEndpoint());
    signInAdmin();
    showShell();
    clickModule("Caja");
    QAbstractButton* button = shell->topBar()->reportButton();
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_EQ(button->toolTip(), "Reportar un problema o mandar una idea");

    const auto problem =
        reportOpenedBy([button] { QTest::mouseClick(button, Qt::LeftButton); });
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, ReportKind::problem);
    EXPECT_EQ(problem->screen, "Caja");
    ASSERT_TRUE(problem->screenshot) << "the window is captured for a problem";
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(*problem->screenshot, "PNG"));
    // The default width of showShell(), so the picture covers the whole window and not just the
    // page.
    EXPECT_EQ(picture.width(), 1366);
    EXPECT_EQ(problem->company, BusinessRepository().get().name);

    // A suggestion carries the current screen like a problem does, but no picture.
    const auto idea = reportOpenedBy([this] { shell->menuBar()->ideaAction()->trigger(); });
    ASSERT_TRUE(idea);
    EXPECT_EQ(idea->kind, ReportKind::suggestion);
    EXPECT_FALSE(idea->screenshot);
    EXPECT_EQ(idea->screen, "Caja");
}

TEST_F(SupportEntryTest, AfterTheFirstFrameANewVersionIsAnnouncedAndQueuedReportsGo) {
    LoopbackService server;
    // One server plays both parts: a GET is the version check and gets 1.5.0, anything else is a
    // report and gets 202.
    server.answer([](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "GET")
            response.set_content(R"({"version":"1.5.0","notes":"Más rápido","url":""})",
                                 "application/json");
        else
            response.status = 202;
    });
    newRun(server.endpoint());
    ReportService::NewReport draft;
    draft.text = "Un reporte que quedó en espera";
    // Queued before the shell exists, so it can only leave the queue through what the shell
    // starts.
    ReportService::queue(draft);

    QString announced;
    whenDialogOpens([&announced](AppModalOverlay* notice) {
        for (QLabel* label : notice->findChildren<QLabel*>())
            announced += label->text() + "\n";
        // Declining is what stores the version as dismissed, checked below.
        QTest::mouseClick(buttonWithText(notice, "Ahora no"), Qt::LeftButton);
    });
    signInAdmin();
    showShell();
    EXPECT_TRUE(waitUntil([&announced] { return !announced.isEmpty(); }));
    EXPECT_TRUE(announced.contains("Salió Tavrin 1.5.0"));
    EXPECT_TRUE(waitUntil([] { return ReportQueue::pending().isEmpty(); }));
    EXPECT_TRUE(waitUntil([] { return GlobalStore::get("up_dismissed") == "1.5.0"; }));
    EXPECT_EQ(GlobalStore::get("up_last_seen"), "1.5.0");
}

TEST_F(SupportEntryTest, AServiceThatNeverAnswersLeavesTheShellResponsive) {
    SilentService silent;
    // The first limit is for connecting and the second for the response, so the check gives up
    // within this test.
    UpdateService::setLimits({std::chrono::milliseconds(2000), std::chrono::milliseconds(1500)});
    newRun(silent.endpoint());
    signInAdmin();
    showShell();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    QTest::qWait(1000);
    // 1000 ms at one tick every 20 ms allows about 50; half of that leaves room for a slow
    // machine, while a blocked loop would give almost none.
    EXPECT_GE(ticks, 25) << "the event loop keeps running while the check waits";
    clickModule("Caja");
    EXPECT_EQ(shell->currentLabel(), "Caja");
    // With the 1000 ms above this makes over 2200 ms, past the 1500 ms response limit, so the
    // failed check has ended before its effects are looked for.
    QTest::qWait(1200);
    EXPECT_TRUE(GlobalStore::get("up_last_check").isNull()) << "nothing stored";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "and nothing shown";
}

}  // namespace
