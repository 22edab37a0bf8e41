/*
 * Keeps the display's settings as texts in a key-value store, one key for each. The setters store
 * their value directly, while `values` stores nothing and returns a map for the caller to write.
 */
#include "customer_display/customer_display_settings.h"

#include "core/global_store.h"
#include "core/machine_numbers.h"

namespace {
const QString kOn = QStringLiteral("display_on");
// Taken from the same descriptor that `port` reads through, so the key is spelled in one place.
const QString kPort = QLatin1String(MachineNumbers::kDisplayPort.name);
const QString kTitulo = QStringLiteral("display_titulo");
const QString kMensaje = QStringLiteral("display_mensaje");
}  // namespace

bool CustomerDisplaySettings::enabled() {
    // Only the exact text "1" counts as on.
    return GlobalStore::get(kOn) == QStringLiteral("1");
}

void CustomerDisplaySettings::setEnabled(bool on) {
    GlobalStore::set(kOn, on ? QStringLiteral("1") : QStringLiteral("0"));
}

int CustomerDisplaySettings::port() {
    return MachineNumbers::read(MachineNumbers::kDisplayPort);
}

void CustomerDisplaySettings::setPort(int port) {
    GlobalStore::set(kPort, QString::number(port));
}

QString CustomerDisplaySettings::titulo() {
    return GlobalStore::get(kTitulo);
}

void CustomerDisplaySettings::setTitulo(const QString& titulo) {
    GlobalStore::set(kTitulo, titulo);
}

QString CustomerDisplaySettings::mensaje() {
    return GlobalStore::get(kMensaje);
}

void CustomerDisplaySettings::setMensaje(const QString& mensaje) {
    GlobalStore::set(kMensaje, mensaje);
}

QMap<QString, QString> CustomerDisplaySettings::values(int port, const QString& titulo,
                                                       const QString& mensaje) {
    // The on/off key is not in the map, so the switch has to be stored separately with
    // `setEnabled`.
    return {{kPort, QString::number(port)}, {kTitulo, titulo}, {kMensaje, mensaje}};
}
