#pragma once

#include "customer_display/customer_display_line.h"

#include <QList>

#include <string>

// The cart as the customer display draws it. The default is the empty state
// served while no point-of-sale screen is there.
struct CustomerDisplayState {
    QString negocio;
    QString titulo;
    QString mensaje;
    QString cliente;  // empty for the generic customer
    QList<CustomerDisplayLine> items;
    double subtotal = 0;
    double descuento = 0;
    double impuesto = 0;
    double total = 0;
    qint64 venta = 0;  // completed sales; grows by one at every sale

    nlohmann::ordered_json toJson() const;
    // The JSON text as the display receives it.
    std::string toJsonText() const;
};
