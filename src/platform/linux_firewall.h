#pragma once

#include "platform/remote_firewall.h"

// On Linux Tavrin changes no firewall: the LAN server itself lets in only the
// authorised remote addresses. When a firewall tool is installed, the note
// tells the user the one rule to add by hand.
class LinuxFirewall : public RemoteFirewall {
public:
    std::optional<QString> permitir(const QString& address, int port) override;
    std::optional<QString> quitar(const QString& address) override;
    QString notaManual(const QString& address, int port) const override;
    QString explicacion() const override;
    QString avisoAlAutorizar() const override;
    PerfilDeRed perfilDeRed() override;
    void abrirRedes() override;

    // The note for an installed tool ("ufw", "firewall-cmd") or none (empty).
    static QString notaPara(const QString& tool, const QString& address, int port);
};
