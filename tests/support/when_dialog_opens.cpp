/*
 * Polls every 5 ms until the active modal widget is a visible overlay, then runs the callback
 * once.
 */
#include "support/when_dialog_opens.h"

#include "ui/shared/app_modal_overlay.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

void whenDialogOpens(std::function<void(AppModalOverlay*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<AppModalOverlay*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before `act`, whose event loops would otherwise fire the timer again.
        poll->stop();
        poll->deleteLater();
        QTest::qWait(20);
        act(dialog);
    });
    poll->start();
}
