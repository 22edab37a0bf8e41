#pragma once

#include <QString>

// Serves the open company's file through a LanServer on loopback and makes a
// RemoteDb the holder's database, as on a register: every repository call
// then travels the LAN protocol. Back to the local file when destroyed.
class LanCompany {
public:
    static inline const QString kCode = QStringLiteral("TST-LAN-K3Y");

    LanCompany();
    ~LanCompany();
    LanCompany(const LanCompany&) = delete;
    LanCompany& operator=(const LanCompany&) = delete;
};
