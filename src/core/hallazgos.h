#pragma once

#include <QList>
#include <QString>

#include <optional>

// How much a finding matters; the order is the order in which findings are shown.
enum class Gravedad {
    alerta,    // something is costing the business money
    atencion,  // worth a look
    bien,      // went well
};

// One finding about a period, in the owner's words.
struct Hallazgo {
    Gravedad gravedad = Gravedad::atencion;
    // Orders the findings of one severity; money, except for products running
    // out, where it is units. Never shown.
    double monto = 0;
    QString titulo;
    QString detalle;
    QString consejo;
    // The reports tab that shows the figures, none when there is nothing to open.
    std::optional<QString> informe;
};

// The figures of one period, money in lempiras.
struct CifrasDelPeriodo {
    double base = 0;  // sales net of ISV and tips
    double costo = 0;
    double descuentos = 0;
    double devoluciones = 0;
    double gastos = 0;
    double isvAPagar = 0;  // ISV charged minus the credit on purchases; may be 0 or negative
    int ventas = 0;        // voided sales not counted
};

// The profit of one product in the period.
struct UtilidadDeProducto {
    QString nombre;
    double unidades = 0;
    double base = 0;
    double costo = 0;
    double utilidad = 0;  // base − costo
    double margen = 0;    // utilidad as a percent of base, 0 without base
};

// A product with stock on hand.
struct ProductoDormido {
    QString nombre;
    double existencia = 0;
    double costo = 0;  // per unit
    // Whole days since its last sale, or since its stock came in when it never
    // sold: a product is never idle for days before it existed.
    int diasSinVender = 0;
};

// The products idle for `Hallazgos::kDiasDormido` days or more with stock on
// hand, as the finding about them tells it.
struct PlataDormida {
    int productos = 0;
    double total = 0;  // their stock at cost
    // The one whose stock at cost weighs most; the first of equals.
    QString masPesado;
    double pesoMayor = 0;
};

// A product at or under its minimum stock.
struct ProductoPorAcabarse {
    QString nombre;
    double existencia = 0;
    double unidadesVendidas = 0;  // in the period
};

// Turns a period's figures, against the period of the same length before it,
// into findings with advice.
class Hallazgos {
public:
    // Days without a sale from which stock on hand is idle.
    static constexpr int kDiasDormido = 60;

    // Always holds the finding on the period's result; sorted by severity, then
    // by `monto` from the largest. Among equal candidates inside one finding
    // the first in its list is the one named.
    static QList<Hallazgo> de(const CifrasDelPeriodo& anterior, const CifrasDelPeriodo& actual,
                              const QList<ProductoPorAcabarse>& porAcabarse,
                              const QList<UtilidadDeProducto>& utilidades,
                              const QList<ProductoDormido>& dormidos);
    // The same, with the idle stock already summed (by the database, say).
    static QList<Hallazgo> deConPlataDormida(const CifrasDelPeriodo& anterior,
                                             const CifrasDelPeriodo& actual,
                                             const QList<ProductoPorAcabarse>& porAcabarse,
                                             const QList<UtilidadDeProducto>& utilidades,
                                             const PlataDormida& dormidos);
    // The idle ones among `productos`, summed.
    static PlataDormida dormida(const QList<ProductoDormido>& productos);

private:
    static Hallazgo resultado(const CifrasDelPeriodo& actual);
    static std::optional<Hallazgo> margenQueCae(const CifrasDelPeriodo& actual,
                                                const CifrasDelPeriodo& anterior);
    static std::optional<Hallazgo> vendeConPerdida(const QList<UtilidadDeProducto>& utilidades);
    static std::optional<Hallazgo> vendeYNoDeja(const QList<UtilidadDeProducto>& utilidades);
    static std::optional<Hallazgo> plataDormida(const PlataDormida& dormida);
    static std::optional<Hallazgo> seVaAAcabar(const QList<ProductoPorAcabarse>& porAcabarse);
    static std::optional<Hallazgo> descuentos(const CifrasDelPeriodo& actual);
    static std::optional<Hallazgo> devoluciones(const CifrasDelPeriodo& actual);
    static std::optional<Hallazgo> isv(const CifrasDelPeriodo& actual);
};
