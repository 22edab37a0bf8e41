#include "support/ui_helpers.h"

#include "core/theme_controller.h"
#include "ui/shared/app_modal_overlay.h"
#include "ui/shared/app_theme.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

void applyKitTheme(bool dark) {
    ThemeController::instance().set(dark);
    const AppThemeData theme = buildAppTheme();
    QApplication::setPalette(theme.palette);
    qApp->setStyleSheet(theme.styleSheet);
}

void whenDialogOpens(std::function<void(AppModalOverlay*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<AppModalOverlay*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QTest::qWait(20);
        act(dialog);
    });
    poll->start();
}

QWidget* showHost(QWidget* content, int width, int height) {
    auto* host = new QWidget;
    host->setAttribute(Qt::WA_DeleteOnClose);
    host->setAutoFillBackground(true);
    host->setObjectName(QStringLiteral("host"));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
    host->resize(width, height);
    host->show();
    host->activateWindow();
    QTest::qWait(10);
    return host;
}

void settleLayouts() {
    // Each round delivers what the one before posted (a layout request, the card
    // fitted again, the scroll area resized); a handful of rounds covers any chain.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool waitUntil(const std::function<bool()>& condition) {
    constexpr int kPatienceMs = 60000;
    return QTest::qWaitFor(condition, kPatienceMs);
}

void closeAllWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        widget->close();
    QTest::qWait(1);
}
