/*
 * Owns the main window and applies the theme to the whole application. The constructor makes the
 * window and installs the application-wide input guards, setHome() fills it and show() places it
 * on screen, while runTavrin() hooks bringToFront() to the single-instance guard. The theme is
 * applied once at the start and again whenever dark mode changes.
 */
#include "app/tavrin_rovizev_app.h"

#include "core/theme_controller.h"
#include "ui/shared/actions/pointer_observer.h"
#include "ui/shared/inputs/wheel_guard.h"
#include "ui/shared/theme/app_theme.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>

namespace {
const QString kWindowTitle = QStringLiteral("Tavrin Rovizev");
constexpr double kInitialScreenShare = 0.9;
}  // namespace

TavrinRovizevApp::TavrinRovizevApp() : window_(std::make_unique<QMainWindow>()) {
    window_->setWindowTitle(kWindowTitle);
    window_->setObjectName(QStringLiteral("TavrinMainWindow"));
    window_->setCentralWidget(new QWidget(window_.get()));
    window_->setMinimumSize(360, 480);

    pointerObserver_ = new ObservadorDePuntero(this);
    qApp->installEventFilter(pointerObserver_);
    WheelGuard::install();

    temaCambio();
    connect(&ThemeController::instance().darkMode(), &NotifierBase::changed, this,
            &TavrinRovizevApp::temaCambio);
}

TavrinRovizevApp::~TavrinRovizevApp() { qApp->removeEventFilter(pointerObserver_); }

void TavrinRovizevApp::temaCambio() {
    const AppThemeData theme = buildAppTheme();
    QApplication::setPalette(theme.palette);
    qApp->setStyleSheet(theme.styleSheet);
    // Controls that paint their own colours pick the new ones on their next paint.
    for (QWidget* widget : QApplication::allWidgets())
        widget->update();
}

// Replaces the empty widget from the constructor, which QMainWindow then deletes.
void TavrinRovizevApp::setHome(QWidget* home) { window_->setCentralWidget(home); }

void TavrinRovizevApp::show() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Takes 90 % of the free screen, but no less than the minimum size: 1920 x 1040 gives 1728
        // x 936. The window opens maximised, so this is the size it returns to when restored.
        const QSize size = (available.size() * kInitialScreenShare).expandedTo(window_->minimumSize());
        window_->resize(size.boundedTo(available.size()));
        window_->move(available.center() - window_->rect().center());
    }
    window_->showMaximized();
}

bool TavrinRovizevApp::bringToFront() {
    // Clears only the minimised bit, so a maximised window comes back maximised.
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return window_->isVisible();
}
