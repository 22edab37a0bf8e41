#pragma once

#include <QString>
#include <QStringList>

// Which senders the LAN server serves: this PC, the local network (private
// and link-local ranges) and the registers authorised to come in over a VPN.
// Anyone else on the internet is refused before a byte of the request is read.
class LanPeerCheck {
public:
    static bool isLocal(const QString& address);
    static bool admits(const QString& address, const QStringList& authorised);
    // The reply body to a refused sender.
    static std::string refusedBody();
};
