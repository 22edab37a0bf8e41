#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Spots purchase lines whose new unit cost jumps against the product's current
// cost, so the purchase can ask before the cost is overwritten.
class SaltosDeCosto {
public:
    // A jump of this many percent or more, either way, is reported.
    static constexpr double kUmbralPorciento = 15;

    // A line of a purchase being entered.
    struct Linea {
        QString codigo;
        double costo = 0;   // per purchase unit
        double factor = 1;  // base units per purchase unit
        QString nombre;
    };

    // A reported jump, both costs per base unit.
    struct Salto {
        double ahora = 0;
        double antes = 0;
        QString nombre;
    };

    // The jumping lines, in the order of the lines. A product without a
    // current cost above 0, or a line without a cost, is never reported.
    static QList<Salto> detectar(const QHash<QString, double>& costosActuales,
                                 const QList<Linea>& lineas);
    // "+15%", "−20%" (with the true minus sign).
    static QString variacion(const Salto& salto);
};
