#pragma once

#include "core/machine_numbers.h"

#include <QMap>
#include <QString>

// The customer display's settings of this PC, kept in the machine store.
class CustomerDisplaySettings {
public:
    static constexpr int kDefaultPort = MachineNumbers::kDisplayPort.fallback;

    static bool enabled();
    static void setEnabled(bool on);
    // The stored port; the default when missing, not a whole number or no
    // port above 1023.
    static int port();
    static void setPort(int port);
    // Shown next to the business name.
    static QString titulo();
    static void setTitulo(const QString& titulo);
    // Shown while the cart is empty.
    static QString mensaje();
    static void setMensaje(const QString& mensaje);
    // The keys of port, title and message with their stored texts, for one
    // rewrite of the machine store.
    static QMap<QString, QString> values(int port, const QString& titulo, const QString& mensaje);
};
