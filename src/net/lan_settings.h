#pragma once

#include "core/machine_numbers.h"

#include <QString>
#include <QStringList>

// This PC's LAN role, pairing code and port, kept in the machine settings
// (`lan_principal`, `lan_token`, `lan_port`) and held in memory after `load`.
class LanSettings {
public:
    static constexpr int kDefaultPort = MachineNumbers::kLanPort.fallback;

    // Reads the three keys; a missing or empty code is generated and stored.
    static void load();
    // Writes the principal flag, the code and the port in one rewrite of the
    // file. Throws a `UserError` when it cannot be written.
    static void save();

    static bool principal();
    static void setPrincipal(bool principal);
    static QString token();
    static void setToken(const QString& token);
    static int port();

    // A new pairing code; not stored.
    static QString newToken();
    // Every address of every interface (loopback and link-local left out,
    // IPv6 included), interface by interface.
    static QStringList localAddresses();
};
