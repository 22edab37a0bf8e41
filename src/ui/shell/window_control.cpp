/*
 * Controls the main window through static calls that share one guarded pointer and one full-screen
 * notifier. attach must come first: it stores the window and installs a watcher that passes on
 * state changes made elsewhere.
 */
#include "ui/shell/window_control.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// The QPointer turns null when the window is destroyed, which is what the null checks below rely
// on.
QPointer<QWidget>& gWindow() {
    static QPointer<QWidget> window;
    return window;
}

Qt::WindowStates gStateBefore;

// Keeps the notifier in line with the window, however its state changed.
class StateWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && watched == gWindow())
            WindowControl::fullScreen().set(gWindow()->isFullScreen());
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

Notifier<bool>& WindowControl::fullScreen() {
    static Notifier<bool> notifier(false);
    return notifier;
}

void WindowControl::attach(QWidget* mainWindow) {
    gWindow() = mainWindow;
    // The window owns the watcher, so both end together.
    mainWindow->installEventFilter(new StateWatcher(mainWindow));
    fullScreen().set(mainWindow->isFullScreen());
}

QWidget* WindowControl::mainWindow() {
    return gWindow();
}

void WindowControl::toggleFullScreen() {
    QWidget* window = gWindow();
    if (!window)
        return;
    if (window->isFullScreen()) {
        window->setWindowState(gStateBefore);
    } else {
        // The full-screen bit is masked out, so leaving restores, for example, a maximized window
        // as maximized.
        gStateBefore = window->windowState() & ~Qt::WindowFullScreen;
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
    }
    fullScreen().set(window->isFullScreen());
}

void WindowControl::minimize() {
    if (QWidget* window = gWindow())
        window->showMinimized();
}

void WindowControl::close() {
    if (QWidget* window = gWindow())
        window->close();
}
