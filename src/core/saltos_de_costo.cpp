/*
 * Finds each line's current cost by its code, brings the line's cost to the base unit and measures
 * the change as a percentage of the current cost. The reported costs stay unrounded; only the
 * displayed percentage is rounded.
 */
#include "core/saltos_de_costo.h"

#include <cmath>

namespace {

// The previous cost must not be 0. From 100 to 115 gives 15, which already counts as a jump.
double porcientoDeCambio(double ahora, double antes) {
    return std::abs(ahora - antes) * 100 / antes;
}

}  // namespace

QList<SaltosDeCosto::Salto> SaltosDeCosto::detectar(const QHash<QString, double>& costosActuales,
                                                    const QList<Linea>& lineas) {
    QList<Salto> saltos;
    for (const Linea& linea : lineas) {
        const auto actual = costosActuales.constFind(linea.codigo);
        // Written as a negation so that NaN is skipped too.
        if (actual == costosActuales.cend() || !(*actual > 0))
            continue;
        // A pack of 12 costing 120 compares as 10.
        const double nuevo = linea.factor > 0 ? linea.costo / linea.factor : linea.costo;
        if (!(nuevo > 0))
            continue;
        if (porcientoDeCambio(nuevo, *actual) >= kUmbralPorciento)
            saltos << Salto{nuevo, *actual, linea.nombre};
    }
    return saltos;
}

QString SaltosDeCosto::variacion(const Salto& salto) {
    const QString signo =
        salto.ahora > salto.antes ? QStringLiteral("+") : QStringLiteral("\u2212");
    return signo + QString::number(porcientoDeCambio(salto.ahora, salto.antes), 'f', 0) +
           QStringLiteral("%");
}
