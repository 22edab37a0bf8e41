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

    LanCompany();
    ~LanCompany();
    LanCompany(const LanCompany&) = delete;
    LanCompany& operator=(const LanCompany&) = delete;
};
