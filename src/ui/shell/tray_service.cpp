/*
 * Decides what closing the main window means. The event filter catches the close and either runs
 * the exit path or, with the setting on, hides the window and shows a tray icon. From the icon,
 * mostrar brings the window back and removes the icon, while salir ends the program. The setting
 * and the record of the first notice live in GlobalStore; init must run before a close can be
 * caught.
 */
#include "ui/shell/tray_service.h"

#include "core/global_store.h"
#include "data/company/local_db.h"
#include "net/lan_server.h"
#include "platform/single_instance.h"
#include "ui/shared/theme/brand_mark.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {
const QString kCloseToTrayKey = QStringLiteral("cerrar_minimiza");
const QString kNoticeShownKey = QStringLiteral("bandeja_avisada");
const QString kOn = QStringLiteral("1");
const QString kTooltip = QStringLiteral("Tavrin Rovizev");
const QString kFirstHideTooltip = QStringLiteral("Tavrin sigue abierto. Doble clic para volver.");
}  // namespace

TrayService& TrayService::instance() {
    static TrayService service;
    return service;
}

void TrayService::init(QWidget* mainWindow) {
    if (window_ == mainWindow)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = mainWindow;
    // A new window starts with a clean exit flag, otherwise an earlier salir would make its first
    // close end the program whatever the setting says.
    saliendo_ = false;
    load();
    mainWindow->installEventFilter(this);
}

void TrayService::load() {
    minimizar_ = GlobalStore::get(kCloseToTrayKey) == kOn;
}

void TrayService::setMinimizar(bool on) {
    minimizar_ = on;
    GlobalStore::set(kCloseToTrayKey, on ? kOn : QStringLiteral("0"));
    if (!on)
        quitarDeLaBandeja();
}

bool TrayService::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    if (saliendo_ || !minimizar_) {
        // Returning false lets the close go on to the window after the exit path has run.
        salir();
        return false;
    }
    event->ignore();
    esconder();
    return true;
}

void TrayService::esconder() {
    ponerEnLaBandeja();
    window_->hide();
    // This runs after ponerEnLaBandeja, which sets the ordinary tooltip each time and would
    // overwrite the notice. The stored mark limits the notice to the first hide.
    if (GlobalStore::get(kNoticeShownKey) != kOn) {
        GlobalStore::set(kNoticeShownKey, kOn);
        icon_->setToolTip(kFirstHideTooltip);
    }
}

void TrayService::ponerEnLaBandeja() {
    if (!icon_) {
        icon_ = new QSystemTrayIcon(QIcon(BrandMark::tile(64, 1.0)), window_);
        auto* menu = new QMenu(window_);
        // The menu is a child of the window, not of the icon, so without this link each hide would
        // leave one more menu behind.
        connect(icon_, &QObject::destroyed, menu, &QObject::deleteLater);
        menu->addAction(QStringLiteral("Abrir Tavrin"), this, &TrayService::mostrar);
        menu->addSeparator();
        menu->addAction(QStringLiteral("Salir"), this, &TrayService::salir);
        icon_->setContextMenu(menu);
        connect(
            icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    mostrar();
            });
    }
    icon_->setToolTip(kTooltip);
    icon_->show();
}

void TrayService::quitarDeLaBandeja() {
    // The icon may be the sender of the signal being handled, so it is deleted later. Clearing the
    // pointer at once makes the next hide build a new icon instead of reusing one about to go.
    if (icon_)
        icon_->deleteLater();
    icon_ = nullptr;
}

void TrayService::mostrar() {
    if (window_) {
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
    quitarDeLaBandeja();
}

void TrayService::salir() {
    saliendo_ = true;
    quitarDeLaBandeja();
    LanServer::instance().stop();
    try {
        LocalDb::instance().close();
    } catch (...) {
        // Nothing may keep the program from ending.
    }
    SingleInstance::instance().release();
    if (quit_)
        quit_(0);
    else
        QCoreApplication::exit(0);
}
