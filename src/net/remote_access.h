#pragma once

#include "platform/remote_firewall.h"

#include <QHostAddress>
#include <QList>
#include <QStringList>

#include <optional>

// One address of a VPN adapter of this PC.
struct AdaptadorVpn {
    QString nombre;
    QString direccion;
};

// Registers of another branch that reach the principal over a VPN: the
// authorised addresses (machine setting `remote_allowed`), the firewall rule
// of each, and the VPN adapters of this PC. The changes wait on the firewall
// tool: callers on the UI thread use a worker.
class RemoteAccess {
public:
    // A network interface as the listing sees it.
    struct Interfaz {
        QString nombre;
        QList<QHostAddress> direcciones;
    };

    // Four dot-separated parts of 1 to 3 digits worth 0 to 255, after trimming.
    static bool esIpValida(const QString& address);

    static QStringList autorizadas();
    // None on success, else the sentence to show. The list changes only once
    // the firewall part succeeded.
    static std::optional<QString> autorizar(const QString& address);
    static std::optional<QString> quitar(const QString& address);
    // What the user still has to allow by hand for that address, or empty.
    static QString notaDelCortafuegos(const QString& address);

    static QList<AdaptadorVpn> adaptadores();
    // The adapters among `interfaces`, grouped by VPN kind in a fixed order.
    static QList<AdaptadorVpn> adaptadoresDe(const QList<Interfaz>& interfaces);

    static PerfilDeRed perfilDeRed();
    static void abrirRedes();

private:
    static void guardar(const QStringList& addresses);
};
