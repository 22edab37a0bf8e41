#pragma once

#include <QList>
#include <QString>

// One line of an order as the stock check sees it.
struct LineaDeExistencia {
    QString clave;  // product id (or code) + "#" + variant id: lines with one key share stock
    QString nombre;
    bool controlaExistencia = true;
    double cantidad = 0;  // base units
    double existencia = 0;
};

// A key whose stock does not cover what the order takes out.
struct Faltante {
    QString nombre;
    double cantidad = 0;
    double existencia = 0;

    // "Arroz: querés sacar 5 y sólo hay 2" / "... y no hay ninguno"
    QString toString() const;

    bool operator==(const Faltante& other) const = default;
};

// The shortfalls, in the order each key first appears; empty when stock covers all.
QList<Faltante> faltantesDelPedido(const QList<LineaDeExistencia>& lineas);
