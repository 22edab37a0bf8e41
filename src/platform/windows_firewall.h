#pragma once

#include "platform/remote_firewall.h"

#include <QStringList>

// Windows' firewall through netsh, run with administrator rights: Windows
// shows its consent prompt. Every command is an argument vector built from
// the validated address and the port number; no text goes through a shell.
class WindowsFirewall : public RemoteFirewall {
public:
    static constexpr int kElevatedLimitMs = 90000;
    static constexpr int kProfileLimitMs = 6000;

    std::optional<QString> permitir(const QString& address, int port) override;
    std::optional<QString> quitar(const QString& address) override;
    QString notaManual(const QString& address, int port) const override;
    QString explicacion() const override;
    QString avisoAlAutorizar() const override;
    PerfilDeRed perfilDeRed() override;
    void abrirRedes() override;

    // The netsh arguments of the two rule commands.
    static QStringList comandoPermitir(const QString& address, int port);
    static QStringList comandoQuitar(const QString& address);
    // The PowerShell arguments that run the commands, one after the other,
    // elevated, and end with the last one's exit code.
    static QStringList elevado(const QList<QStringList>& commands);
    // The category read from Get-NetConnectionProfile's output.
    static PerfilDeRed perfilDesde(const QString& output);

private:
    static std::optional<QString> runElevated(const QList<QStringList>& commands);
};
