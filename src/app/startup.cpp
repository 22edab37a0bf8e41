#include "app/startup.h"

#include "app/already_open_app.h"
#include "app/tavrin_rovizev_app.h"
#include "core/app_paths.h"
#include "core/global_store.h"
#include "core/theme_controller.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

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

}  // namespace

void configureApplicationIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("TavrinRovizev"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
}

int runTavrin(QApplication& app) {
    // 1. One copy per user and data folder.
    SingleInstance& guard = SingleInstance::instance();
    if (!guard.acquire(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)))
        return guard.broughtToFront() ? 0 : runAlreadyOpen(app);

    // 2. Date and number formats.
    loadSpanishLocale(app);
    // 3. The data folder.
    AppPaths::init();
    // 4. Machine-wide settings.
    GlobalStore::load();
    // 5. Theme.
    ThemeController::instance().load();

    // 6. The root application.
    TavrinRovizevApp root;
    guard.setRaiseHandler([&root]() { return root.bringToFront(); });
    root.show();
    const int code = app.exec();
    guard.release();
    return code;
}
