#include "core/stock_sufficiency.h"

#include <QHash>

#include <cmath>

namespace {

constexpr double kTolerance = 0.000001;

// Whole when within the tolerance of a whole number, else at most three decimals.
QString cantidadTexto(double value) {
    const double whole = std::round(value);
    if (std::abs(value - whole) <= kTolerance)
        return QString::number(static_cast<qint64>(whole));
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

}  // namespace

QString Faltante::toString() const {
    const QString disponible = existencia > 0
                                   ? QStringLiteral("sólo hay ") + cantidadTexto(existencia)
                                   : QStringLiteral("no hay ninguno");
    return nombre + QStringLiteral(": querés sacar ") + cantidadTexto(cantidad) +
           QStringLiteral(" y ") + disponible;
}

QList<Faltante> faltantesDelPedido(const QList<LineaDeExistencia>& lineas) {
    QList<Faltante> porClave;
    QHash<QString, qsizetype> posicion;
    for (const LineaDeExistencia& linea : lineas) {
        if (!linea.controlaExistencia)
            continue;
        auto it = posicion.constFind(linea.clave);
        if (it == posicion.cend()) {
            it = posicion.insert(linea.clave, porClave.size());
            porClave << Faltante{linea.nombre, 0, linea.existencia};
        }
        porClave[*it].cantidad += linea.cantidad;
    }
    QList<Faltante> faltantes;
    for (const Faltante& total : porClave) {
        if (total.cantidad > total.existencia + kTolerance)
            faltantes << total;
    }
    return faltantes;
}
