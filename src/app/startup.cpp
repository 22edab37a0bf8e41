#include "app/startup.h"

#include "app/already_open_app.h"
#include "app/tavrin_rovizev_app.h"
#include "backup/backup_service.h"
#include "core/app_paths.h"
#include "core/global_store.h"
#include "core/theme_controller.h"
#include "customer_display/customer_display_server.h"
#include "data/company/activity_repository.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "db/error_sentence.h"
#include "db/sqlite_db.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "net/remote_db_unavailable.h"
#include "platform/single_instance.h"
#include "session/company_session.h"
#include "support/update_service.h"
#include "ui/auth/auth_gate.h"
#include "ui/auth/recover_pin_dialog.h"
#include "ui/lan/connection_lost_overlay.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/inactivity_lock.h"
#include "ui/shell/tray_service.h"
#include "ui/shell/window_control.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include <optional>

namespace {

// Formats and the toolkit's standard dialogs in Spanish.
void loadSpanishLocale(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Honduras));
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

int runAlreadyOpen(QApplication& app) {
    loadSpanishLocale(app);
    AlreadyOpenApp screen;
    screen.show();
    app.exec();
    return 0;
}

// The reason the default company could not be opened, or none. A principal PC
// that does not answer is not such a reason: the connection-lost overlay
// already covers the window with its retry.
std::optional<QString> openDefaultCompany() {
    try {
        CompanySession::open(CompanyRegistry::current());
        return std::nullopt;
    } catch (const RemoteDbUnavailable&) {
        return std::nullopt;
    } catch (...) {
        return errorSentence(std::current_exception());
    }
}

}  // namespace

int runTavrin(QApplication& app) {
    // 1. One copy per user and data folder.
    SingleInstance& guard = SingleInstance::instance();
    if (!guard.acquire(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)))
        return guard.broughtToFront() ? 0 : runAlreadyOpen(app);

    // 2. Date and number formats. 3. The SQLite engine.
    loadSpanishLocale(app);
    SqliteDb::prepareEngine();
    // 4. The data folder. 5. Machine-wide settings. 6. This PC's LAN role.
    AppPaths::init();
    GlobalStore::load();
    LanSettings::load();
    // 7. The company list, repaired if needed. 8. The default company.
    CompanyRegistry::load();
    const std::optional<QString> openError = openDefaultCompany();
    // 9. Machine keys that older versions kept in the company database; only
    // once it answers (a principal PC that is off would hold up every read).
    if (CompanySession::settingsLoaded())
        GlobalStore::migrateFromDb([](const QString& key) { return LocalDb::instance().getMeta(key); });
    // 10. Theme.
    ThemeController::instance().load();
    UpdateService::instance().load();

    // 14. Automatic backups. 15. Old activity entries go. Neither holds up the window.
    BackupService::instance().start();
    if (CompanySession::settingsLoaded())
        QTimer::singleShot(0, &app, [&app] { ActivityRepository::purgeOldInBackground(&app); });

    // 16. The root application: the sign-in gate as home, the connection-lost
    // overlay over every window.
    TavrinRovizevApp root;
    // 12. Full screen, minimise and close act on the main window.
    WindowControl::attach(root.mainWindow());
    // 13. Closing the window may hide it to the tray.
    TrayService::instance().init(root.mainWindow());
    auto* gate = new AuthGate([](std::function<void()> onLogout) {
        return new InactivityLock(new HomeShell(onLogout), onLogout);
    });
    gate->setRecoverPin(&showRecoverPin);
    if (openError)
        gate->setOpenError(QStringLiteral("No se pudo abrir el negocio «%1»: %2")
                               .arg(CompanyRegistry::current().name, *openError));
    root.setHome(gate);
    new ConnectionLostOverlay(root.mainWindow());
    guard.setRaiseHandler([&root]() { return root.bringToFront(); });
    root.show();
    const int code = app.exec();
    LanServer::instance().stop();
    CustomerDisplayServer::instance().stop();
    LocalDb::instance().close();
    guard.release();
    return code;
}
