#pragma once

#include "core/notifier.h"

// The light or dark theme of this PC (machine setting `dark_mode`).
class ThemeController {
public:
    static ThemeController& instance();

    // Listeners rebuild their colours when this changes.
    Notifier<bool>& darkMode() { return dark_; }
    bool isDark() const { return dark_.value(); }

    void load();
    void set(bool dark);
    void toggle();

private:
    ThemeController() = default;
    Notifier<bool> dark_{false};
};

// Whether the dark theme is on; controls that pick their own colours read it.
inline bool kDarkMode() { return ThemeController::instance().isDark(); }
