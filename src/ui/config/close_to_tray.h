#pragma once

#include <functional>

// The window's close-to-tray setting, which the shell owns: its value now,
// and the call that applies and stores a new one at once.
struct CloseToTray {
    std::function<bool()> current;
    std::function<void(bool)> set;
};
