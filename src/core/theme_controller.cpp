/*
 * Keeps the dark theme flag in memory and in the global store as "1" or "0"; until load() runs,
 * the flag is light whatever was stored.
 */
#include "core/theme_controller.h"

#include "core/global_store.h"

namespace {
const QString kDarkModeKey = QStringLiteral("dark_mode");
}

ThemeController& ThemeController::instance() {
    static ThemeController controller;
    return controller;
}

// Stored text other than "1" reads as light.
void ThemeController::load() { dark_.set(GlobalStore::get(kDarkModeKey) == QLatin1String("1")); }

void ThemeController::set(bool dark) {
    dark_.set(dark);
    GlobalStore::set(kDarkModeKey, dark ? QStringLiteral("1") : QStringLiteral("0"));
}

void ThemeController::toggle() { set(!isDark()); }
