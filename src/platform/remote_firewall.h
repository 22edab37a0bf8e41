#pragma once

#include <QString>

#include <optional>

// The category of the network this PC is on, as the system names it.
enum class PerfilDeRed { privada, publica, dominio, desconocido };

// The firewall rule that lets one remote register reach the LAN port, and the
// network category. Addresses reach an implementation already validated as
// dotted IPv4; every call may wait on an external program, so callers on the
// UI thread use a worker.
class RemoteFirewall {
public:
    virtual ~RemoteFirewall() = default;

    // None when the rule is in place, else the sentence to show.
    virtual std::optional<QString> permitir(const QString& address, int port) = 0;
    virtual std::optional<QString> quitar(const QString& address) = 0;
    // What the user still has to allow by hand for that address, or empty
    // when the rule above is all it takes.
    virtual QString notaManual(const QString& address, int port) const = 0;
    // What the list of authorised addresses does on this system, and what
    // authorising one will ask of the user: small texts of the settings.
    virtual QString explicacion() const = 0;
    virtual QString avisoAlAutorizar() const = 0;
    virtual PerfilDeRed perfilDeRed() = 0;
    // Opens the system's network settings; failures are ignored.
    virtual void abrirRedes() = 0;

    static QString ruleName(const QString& address);

    // The implementation for this system.
    static RemoteFirewall& system();
    // Replaces it (tests); null restores the system's own.
    static void use(RemoteFirewall* firewall);
};
