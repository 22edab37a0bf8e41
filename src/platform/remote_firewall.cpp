/*
 * Hands out the firewall implementation, preferring a replacement while one is set, and names the
 * rules by address.
 */
#include "platform/remote_firewall.h"

#include "platform/linux_firewall.h"
#include "platform/windows_firewall.h"

namespace {
// Not owned: whoever sets it keeps it alive until it is replaced or cleared.
RemoteFirewall* gReplacement = nullptr;
}

QString RemoteFirewall::ruleName(const QString& address) {
    return QStringLiteral("Tavrin caja remota ") + address;
}

RemoteFirewall& RemoteFirewall::system() {
    if (gReplacement)
        return *gReplacement;
#ifdef Q_OS_WIN
    static WindowsFirewall firewall;
#else
    static LinuxFirewall firewall;
#endif
    return firewall;
}

void RemoteFirewall::use(RemoteFirewall* firewall) {
    gReplacement = firewall;
}
