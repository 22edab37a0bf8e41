/*
 * Opens an address through the replacement function when one is set, otherwise through
 * QDesktopServices; the replacement is shared by the whole process.
 */
#include "ui/config/settings_links.h"

#include <QDesktopServices>

namespace {

SettingsLinks::Opener& opener() {
    static SettingsLinks::Opener open;
    return open;
}

}  // namespace

bool SettingsLinks::open(const QUrl& address) {
    if (opener())
        return opener()(address);
    return QDesktopServices::openUrl(address);
}

void SettingsLinks::setOpener(Opener replacement) {
    opener() = std::move(replacement);
}
