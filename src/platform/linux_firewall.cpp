/*
 * Answers firewall requests without touching the system: adding and removing a rule succeed at
 * once, the network category is unknown and opening the network settings does nothing. What is
 * left to the user is put into words instead: notaManual finds which firewall tool is installed,
 * and notaPara writes the sentence and the command for it.
 */
#include "platform/linux_firewall.h"

#include <QStandardPaths>

std::optional<QString> LinuxFirewall::permitir(const QString&, int) {
    return std::nullopt;
}

std::optional<QString> LinuxFirewall::quitar(const QString&) {
    return std::nullopt;
}

QString LinuxFirewall::notaPara(const QString& tool, const QString& address, int port) {
    const QString rule =
        QStringLiteral("conexiones TCP que entren al puerto %1 desde %2").arg(port).arg(address);
    // The two-string arg fills %1 and %2 in one pass, which leaves %3 as the lowest marker for the
    // port.
    if (tool == QLatin1String("ufw"))
        return QStringLiteral("Si el cortafuegos de este equipo está activo, tiene que permitir %1. "
                              "Con ufw: sudo ufw allow from %2 to any port %3 proto tcp")
            .arg(rule, address)
            .arg(port);
    if (tool == QLatin1String("firewall-cmd"))
        return QStringLiteral("Si el cortafuegos de este equipo está activo, tiene que permitir %1. "
                              "Con firewalld: sudo firewall-cmd --permanent --add-rich-rule='rule "
                              "family=ipv4 source address=%2 port port=%3 protocol=tcp accept'")
            .arg(rule, address)
            .arg(port);
    // Reached with an empty tool name, and with one that has no command above.
    return QStringLiteral("Este equipo no tiene un cortafuegos que Tavrin reconozca. Si tenés uno, "
                          "tiene que permitir %1; Tavrin ya deja entrar sólo a las cajas "
                          "autorizadas.")
        .arg(rule);
}

QString LinuxFirewall::notaManual(const QString& address, int port) const {
    // The order decides when both tools are installed: the note is then for ufw.
    for (const char* name : {"ufw", "firewall-cmd"}) {
        const QString tool = QString::fromLatin1(name);
        // The sbin folders are searched as well, because a desktop user's PATH may lack them and
        // an installed tool would seem absent.
        if (!QStandardPaths::findExecutable(tool).isEmpty() ||
            !QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/sbin"),
                                                    QStringLiteral("/sbin")})
                 .isEmpty())
            return notaPara(tool, address, port);
    }
    return notaPara(QString(), address, port);
}

QString LinuxFirewall::explicacion() const {
    return QStringLiteral("Por la VPN, Tavrin deja entrar sólo a las direcciones de esta lista. El "
                          "cortafuegos de este equipo, si tiene uno, lo ajustás vos: abajo dice "
                          "qué permitir.");
}

QString LinuxFirewall::avisoAlAutorizar() const {
    return QStringLiteral("Tavrin no cambia el cortafuegos de este equipo: después te dice qué "
                          "hay que permitir en él.");
}

PerfilDeRed LinuxFirewall::perfilDeRed() {
    return PerfilDeRed::desconocido;
}

void LinuxFirewall::abrirRedes() {}
