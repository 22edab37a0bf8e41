/*
 * Keeps the authorised IPv4 addresses as one comma-joined setting, in step with the system
 * firewall. Authorising and removing both check the address, then ask the firewall, and write the
 * list only when it reports no refusal, so a returned sentence means the list is unchanged. The
 * VPN adapters are found by name among this PC's network interfaces.
 */
#include "net/remote_access.h"

#include "core/global_store.h"
#include "net/lan_settings.h"

#include <QNetworkInterface>

namespace {

const QString kSetting = QStringLiteral("remote_allowed");
constexpr int kIpv4Parts = 4;
constexpr int kMaxPartDigits = 3;
constexpr int kMaxPartValue = 255;

// The order here is the order in which adaptadoresDe groups its results. Keys must be lower case,
// as they are sought in the lower-cased interface name.
const QStringList& vpnKeys() {
    static const QStringList keys{QStringLiteral("radmin"), QStringLiteral("zerotier"),
                                  QStringLiteral("tailscale"), QStringLiteral("hamachi"),
                                  QStringLiteral("wireguard")};
    return keys;
}

// Loopback and link-local addresses are left out because another branch cannot reach this PC by
// them.
bool listed(const QHostAddress& address) {
    return !address.isLoopback() && !address.isLinkLocal();
}

}  // namespace

bool RemoteAccess::esIpValida(const QString& address) {
    const QStringList parts = address.trimmed().split(QLatin1Char('.'));
    if (parts.size() != kIpv4Parts)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > kMaxPartDigits)
            return false;
        // Checked digit by digit because toInt alone would also accept a sign, as in "+26".
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (part.toInt() > kMaxPartValue)
            return false;
    }
    return true;
}

QStringList RemoteAccess::autorizadas() {
    QStringList addresses;
    // Splitting an empty setting gives one empty entry, which must not count as an address.
    for (const QString& entry : GlobalStore::get(kSetting).split(QLatin1Char(',')))
        if (!entry.trimmed().isEmpty())
            addresses.append(entry);
    return addresses;
}

void RemoteAccess::guardar(const QStringList& addresses) {
    GlobalStore::set(kSetting, addresses.join(QLatin1Char(',')));
}

std::optional<QString> RemoteAccess::autorizar(const QString& typed) {
    const QString address = typed.trimmed();
    if (!esIpValida(address))
        return QStringLiteral("Esa no es una dirección válida. Tiene que ser como 26.14.90.3");
    if (std::optional<QString> refused =
            RemoteFirewall::system().permitir(address, LanSettings::port()))
        return refused;
    QStringList addresses = autorizadas();
    // Authorising an address again repeats the firewall step but adds no second entry.
    if (!addresses.contains(address)) {
        addresses.append(address);
        guardar(addresses);
    }
    return std::nullopt;
}

std::optional<QString> RemoteAccess::quitar(const QString& typed) {
    const QString address = typed.trimmed();
    if (!esIpValida(address))
        return QStringLiteral("Dirección inválida.");
    if (std::optional<QString> refused = RemoteFirewall::system().quitar(address))
        return refused;
    QStringList addresses = autorizadas();
    // Does nothing when the address is not listed, so an address unknown to the list can still be
    // taken out of the firewall.
    addresses.removeOne(address);
    guardar(addresses);
    return std::nullopt;
}

QString RemoteAccess::notaDelCortafuegos(const QString& address) {
    return RemoteFirewall::system().notaManual(address.trimmed(), LanSettings::port());
}

QList<AdaptadorVpn> RemoteAccess::adaptadoresDe(const QList<Interfaz>& interfaces) {
    QList<AdaptadorVpn> found;
    for (const QString& key : vpnKeys())
        for (const Interfaz& interfaz : interfaces) {
            if (!interfaz.nombre.toLower().contains(key))
                continue;
            for (const QHostAddress& address : interfaz.direcciones)
                if (listed(address))
                    found.append({interfaz.nombre, address.toString()});
        }
    return found;
}

QList<AdaptadorVpn> RemoteAccess::adaptadores() {
    QList<Interfaz> interfaces;
    // Copies the system's interfaces into plain values, so that adaptadoresDe depends on nothing
    // but its argument.
    for (const QNetworkInterface& system : QNetworkInterface::allInterfaces()) {
        Interfaz interfaz{system.humanReadableName(), {}};
        for (const QNetworkAddressEntry& entry : system.addressEntries())
            interfaz.direcciones.append(entry.ip());
        interfaces.append(interfaz);
    }
    return adaptadoresDe(interfaces);
}

PerfilDeRed RemoteAccess::perfilDeRed() {
    return RemoteFirewall::system().perfilDeRed();
}

void RemoteAccess::abrirRedes() {
    RemoteFirewall::system().abrirRedes();
}
