#pragma once

#include "net/lan_server.h"

#include <QString>

// Serves the open company's file through a LanServer on loopback and makes a
// RemoteDb the holder's database, as on a register: every repository call
// then travels the LAN protocol. Back to the local file when destroyed.
class LanCompany {
public:
    static inline const QString kCode = QStringLiteral("TST-LAN-K3Y");

    // Everything the server binds and broadcasts to, on 127.0.0.1.
    static LanServer::Network loopback();

    // From now on the holder's database reaches the principal at `port` on
    // loopback: a relay standing in front of it.
    static void reachThrough(int port);

    LanCompany();
    ~LanCompany();
    LanCompany(const LanCompany&) = delete;
    LanCompany& operator=(const LanCompany&) = delete;
};
