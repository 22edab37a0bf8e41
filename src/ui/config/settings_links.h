#pragma once

#include <QUrl>

#include <functional>

// How the settings page hands an address to the system (the browser, the
// network settings). Tests replace the opener to capture the address.
class SettingsLinks {
public:
    using Opener = std::function<bool(const QUrl&)>;

    // True when the system took the address.
    static bool open(const QUrl& address);
    // Null goes back to the system's handler.
    static void setOpener(Opener opener);
};
