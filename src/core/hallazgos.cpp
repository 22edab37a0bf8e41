/*
 * Turns the totals of a period and its product lists into ranked findings, written as sentences
 * for the owner. Each check is a function without side effects that yields one finding, or nothing
 * when its limit is not reached; `deConPlataDormida` runs them all, adds the finding on the result
 * and sorts the list. `de` is the same path for callers that hold single product rows, which
 * `dormida` first folds into one sum. Limits on money and percentages are tested through `sobre`
 * and `bajo`, so rounding noise does not tip them.
 */
#include "core/hallazgos.h"

#include "core/money.h"

#include <algorithm>
#include <cmath>

namespace {

// Figures arrive as sums and quotients of doubles, so a limit meant exactly
// (a fall of 3.00 points computed as 2.999999999999999) is compared with this slack.
constexpr double kHolgura = 1e-9;

// Points are one percentage minus another, not a relative change: a margin going from 30% to 27%
// fell 3 points, which is already enough for the finding.
constexpr double kCaidaDeMargen = 3;  // points
// Under 12 a product counts as thin, but the money it failed to leave is measured against the 20
// below, so a flagged product shows a gap of more than 8% of its base.
constexpr double kMargenFlaco = 12;   // percent
constexpr double kMargenNormal = 20;  // percent
constexpr double kParteNotable = 5;   // percent of the base, for discounts and returns

// Strictly above, beyond the slack: a leftover of 1e-12 is not above 0 and so counts as nothing.
bool sobre(double valor, double limite) {
    return valor > limite + kHolgura;
}

// Strictly below, beyond the slack, so `!bajo` reads as "at least": 2.999999999999999 is not below
// 3 and reaches that limit.
bool bajo(double valor, double limite) {
    return valor < limite - kHolgura;
}

// Only called once `base` is found above 0.
double porciento(double parte, double base) {
    return parte / base * 100;
}

QString dinero(double monto) {
    return Money::format(monto);
}

// A figure that rounds to zero carries no sign, as money does: -0.04 reads "0.0".
QString unDecimal(double valor) {
    const QString texto = QString::number(valor, 'f', 1);
    return texto == QLatin1String("-0.0") ? QStringLiteral("0.0") : texto;
}

// Nearest whole number, halves away from zero.
QString sinDecimales(double valor) {
    return QString::number(std::llround(valor));
}

QString citado(const QString& nombre) {
    return QStringLiteral("«") + nombre + QStringLiteral("»");
}

// The share of the base that `monto` makes, when both are above 0 and the
// share reaches the notable part.
std::optional<double> parteNotable(double monto, double base) {
    // Must come before the division, which has no meaningful result on a base of 0.
    if (!sobre(base, 0) || !sobre(monto, 0))
        return std::nullopt;
    const double parte = porciento(monto, base);
    // Exactly 5% qualifies: 50 on a base of 1000 is returned, while 49 makes 4.9 and is not.
    if (bajo(parte, kParteNotable))
        return std::nullopt;
    return parte;
}

// Needs a base above 0, which `margenQueCae` checks first. The result is negative when the cost
// exceeds the base: a base of 200 with a cost of 250 gives -25.
double margenDe(const CifrasDelPeriodo& cifras) {
    return porciento(cifras.base - cifras.costo, cifras.base);
}

double peso(const ProductoDormido& producto) {
    return producto.existencia * producto.costo;
}

// Day 60 itself already counts as idle. Zero or negative stock does not, since it ties up no
// money.
bool estaDormido(const ProductoDormido& producto) {
    return sobre(producto.existencia, 0) && producto.diasSinVender >= Hallazgos::kDiasDormido;
}

// Severity compares by enum value, so reordering `Gravedad` reorders the findings. Two findings
// equal in both fields compare as equivalent, which leaves their order to the stable sort.
bool ordenDeHallazgos(const Hallazgo& a, const Hallazgo& b) {
    if (a.gravedad != b.gravedad)
        return a.gravedad < b.gravedad;
    return a.monto > b.monto;
}

}  // namespace

QList<Hallazgo> Hallazgos::de(const CifrasDelPeriodo& anterior, const CifrasDelPeriodo& actual,
                              const QList<ProductoPorAcabarse>& porAcabarse,
                              const QList<UtilidadDeProducto>& utilidades,
                              const QList<ProductoDormido>& dormidos) {
    return deConPlataDormida(anterior, actual, porAcabarse, utilidades, dormida(dormidos));
}

QList<Hallazgo> Hallazgos::deConPlataDormida(const CifrasDelPeriodo& anterior,
                                             const CifrasDelPeriodo& actual,
                                             const QList<ProductoPorAcabarse>& porAcabarse,
                                             const QList<UtilidadDeProducto>& utilidades,
                                             const PlataDormida& dormidos) {
    // Added unconditionally, so the list is never empty. A good result still ends up last after
    // sorting, because no other check yields `bien`.
    QList<Hallazgo> hallazgos{resultado(actual)};
    // The checks all run before the first pass of the loop. Their order here shows only between
    // findings equal in severity and amount, which the stable sort leaves as they were added.
    for (const std::optional<Hallazgo>& hallazgo :
         {margenQueCae(actual, anterior), vendeConPerdida(utilidades), vendeYNoDeja(utilidades),
          plataDormida(dormidos), seVaAAcabar(porAcabarse), descuentos(actual),
          devoluciones(actual), isv(actual)}) {
        if (hallazgo)
            hallazgos << *hallazgo;
    }
    std::stable_sort(hallazgos.begin(), hallazgos.end(), ordenDeHallazgos);
    return hallazgos;
}

Hallazgo Hallazgos::resultado(const CifrasDelPeriodo& actual) {
    // Handled before the arithmetic, so a period with expenses but no sales reports the lack of
    // sales and not a loss. The amount of 0 places it behind `atencion` findings with a positive
    // amount.
    if (actual.ventas == 0) {
        return {Gravedad::atencion,
                0,
                QStringLiteral("No hubo ventas en este periodo"),
                QStringLiteral("Sin ventas no se puede calcular la ganancia ni el margen."),
                QStringLiteral("Cambiá el rango de fechas arriba."),
                std::nullopt};
    }
    const double margenBruto = actual.base - actual.costo;
    const double neto = margenBruto - actual.gastos;
    // Breaking even counts as a good result, and so does a residue such as -1e-12. With base 1000,
    // cost 700 and expenses 200, the goods leave 300 and the net is 100; expenses of 400 make it
    // -100 and fall through to the loss.
    if (!bajo(neto, 0)) {
        return {Gravedad::bien,
                neto,
                QStringLiteral("Te quedaron ") + dinero(neto) + " limpios",
                QStringLiteral("La mercadería dejó ") + dinero(margenBruto) +
                    " y los gastos se llevaron " + dinero(actual.gastos) + ", en " +
                    QString::number(actual.ventas) + " ventas.",
                QStringLiteral("Es lo que de verdad ganaste, no lo que entró en la caja."),
                QStringLiteral("ganancias")};
    }
    // The sign is dropped because the title already says it is a loss, and because sorting by
    // amount must put larger losses first.
    const double perdida = std::abs(neto);
    return {Gravedad::alerta,
            perdida,
            QStringLiteral("El negocio perdió ") + dinero(perdida),
            QStringLiteral("La mercadería dejó ") + dinero(margenBruto) +
                ", pero los gastos fueron " + dinero(actual.gastos) + ".",
            QStringLiteral("Mirá Gastos: lo que sobre ahí es lo que falta acá."),
            QStringLiteral("gastos")};
}

// The current period comes first here, the reverse of `de` and `deConPlataDormida`. Both
// parameters share a type, so swapped arguments would compile and report a rise as a fall.
std::optional<Hallazgo> Hallazgos::margenQueCae(const CifrasDelPeriodo& actual,
                                                const CifrasDelPeriodo& anterior) {
    if (!sobre(actual.base, 0) || !sobre(anterior.base, 0))
        return std::nullopt;
    const double antes = margenDe(anterior);
    const double ahora = margenDe(actual);
    const double caida = antes - ahora;
    if (bajo(caida, kCaidaDeMargen))
        return std::nullopt;
    // The fall priced on current sales: from 30% to 25% on a base of 2000 is 2000 * 5 / 100 = 100,
    // which the earlier margin would have added.
    const double monto = actual.base * caida / 100;
    return Hallazgo{
        Gravedad::alerta,
        monto,
        QStringLiteral("Tu margen cayó ") + unDecimal(caida) + " puntos",
        QStringLiteral("Antes te quedaba ") + unDecimal(antes) + "% de cada venta y ahora " +
            unDecimal(ahora) + "%. Sobre lo que vendiste, son " + dinero(monto) +
            " que no entraron.",
        QStringLiteral("Casi siempre es el costo que subió y el precio que no. Mirá Utilidad por "
                       "producto, ordenado por margen."),
        QStringLiteral("utilidad")};
}

std::optional<Hallazgo> Hallazgos::vendeConPerdida(const QList<UtilidadDeProducto>& utilidades) {
    const UtilidadDeProducto* peor = nullptr;
    qsizetype cuantos = 0;
    double total = 0;
    for (const UtilidadDeProducto& producto : utilidades) {
        // Selling exactly at cost is no loss. `vendeYNoDeja` applies the opposite test, so no
        // entry of the list counts in both findings.
        if (!bajo(producto.utilidad, 0))
            continue;
        ++cuantos;
        total += std::abs(producto.utilidad);
        // Strict comparison keeps the first of equal losses. The pointer refers to the caller's
        // list, so it must not outlive this call.
        if (!peor || producto.utilidad < peor->utilidad)
            peor = &producto;
    }
    if (!peor)
        return std::nullopt;
    Hallazgo hallazgo{
        Gravedad::alerta,
        total,
        {},
        {},
        QStringLiteral(
            "Subí el precio o revisá el costo: puede estar mal cargado desde una compra."),
        QStringLiteral("utilidad")};
    // With one product the total is its own loss. With losses of 30 and 50 the total is 80, and
    // only the second product is named, with its 50.
    if (cuantos == 1) {
        hallazgo.titulo =
            QStringLiteral("Estás vendiendo ") + citado(peor->nombre) + " por debajo del costo";
        hallazgo.detalle = QStringLiteral("Cada venta te quita plata: perdiste ") + dinero(total) +
                           " en " + sinDecimales(peor->unidades) + " unidades.";
    } else {
        hallazgo.titulo =
            QStringLiteral("Hay ") + QString::number(cuantos) + " productos que vendés a pérdida";
        hallazgo.detalle = QStringLiteral("Entre todos te costaron ") + dinero(total) +
                           ". El peor es " + citado(peor->nombre) + ", con " +
                           dinero(std::abs(peor->utilidad)) + ".";
    }
    return hallazgo;
}

std::optional<Hallazgo> Hallazgos::vendeYNoDeja(const QList<UtilidadDeProducto>& utilidades) {
    const UtilidadDeProducto* mayor = nullptr;
    for (const UtilidadDeProducto& producto : utilidades) {
        // The base test is needed because a product without sales has a margin of 0 and would
        // otherwise pass as thin.
        const bool candidato = !bajo(producto.utilidad, 0) && bajo(producto.margen, kMargenFlaco) &&
                               sobre(producto.base, 0);
        // Picks the largest base and not the thinnest margin: a base of 5000 at 10% wins over 300
        // at 1%.
        if (candidato && (!mayor || producto.base > mayor->base))
            mayor = &producto;
    }
    if (!mayor)
        return std::nullopt;
    // For a base of 1000 that left 80, the normal profit is 200 and the difference 120.
    const double normal = mayor->base * kMargenNormal / 100;
    const double diferencia = normal - mayor->utilidad;
    return Hallazgo{Gravedad::atencion,
                    diferencia,
                    citado(mayor->nombre) + " se vende mucho y deja poco",
                    QStringLiteral("Movió ") + dinero(mayor->base) + " y sólo te dejó " +
                        dinero(mayor->utilidad) + ": " + unDecimal(mayor->margen) + "% de margen.",
                    QStringLiteral("Con un margen normal te habría dejado unos ") + dinero(normal) +
                        ". Son " + dinero(diferencia) + " de diferencia en el mismo trabajo.",
                    QStringLiteral("utilidad")};
}

PlataDormida Hallazgos::dormida(const QList<ProductoDormido>& productos) {
    PlataDormida dormida;
    for (const ProductoDormido& producto : productos) {
        if (!estaDormido(producto))
            continue;
        ++dormida.productos;
        dormida.total += peso(producto);
        // The count test lets the first idle product in even when its stock weighs 0, so a product
        // is recorded whenever the count is above 0.
        if (dormida.productos == 1 || peso(producto) > dormida.pesoMayor) {
            dormida.masPesado = producto.nombre;
            dormida.pesoMayor = peso(producto);
        }
    }
    return dormida;
}

std::optional<Hallazgo> Hallazgos::plataDormida(const PlataDormida& dormida) {
    // Tests the total and not the count, so idle products that all have a cost of 0 give no
    // finding.
    if (!sobre(dormida.total, 0))
        return std::nullopt;
    return Hallazgo{
        Gravedad::atencion,
        dormida.total,
        QStringLiteral("Tenés ") + dinero(dormida.total) + " dormidos en bodega",
        QString::number(dormida.productos) + " producto(s) sin venderse hace más de " +
            QString::number(kDiasDormido) + " días. El que más pesa es " +
            citado(dormida.masPesado) + ", con " + dinero(dormida.pesoMayor) + ".",
        QStringLiteral("Esa plata ya la pagaste. Rematalo, armá un combo o dejá de reponerlo."),
        QStringLiteral("inventario")};
}

std::optional<Hallazgo> Hallazgos::seVaAAcabar(const QList<ProductoPorAcabarse>& porAcabarse) {
    const ProductoPorAcabarse* masVendido = nullptr;
    qsizetype cuantos = 0;
    for (const ProductoPorAcabarse& producto : porAcabarse) {
        // Low stock of something that did not sell in the period is neither counted nor named.
        if (!sobre(producto.unidadesVendidas, 0))
            continue;
        ++cuantos;
        if (!masVendido || producto.unidadesVendidas > masVendido->unidadesVendidas)
            masVendido = &producto;
    }
    if (!masVendido)
        return std::nullopt;
    QString titulo = QStringLiteral("Se te está acabando ") + citado(masVendido->nombre);
    // Only the title changes to a count; the detail still describes the best seller alone.
    if (cuantos > 1)
        titulo = QStringLiteral("Se te están acabando ") + QString::number(cuantos) +
                 " productos que sí se venden";
    // Units sold stand in as the amount and are compared directly with money: 40 units sort behind
    // 50 lempiras of discounts.
    return Hallazgo{
        Gravedad::atencion,
        masVendido->unidadesVendidas,
        titulo,
        citado(masVendido->nombre) + " vendió " + sinDecimales(masVendido->unidadesVendidas) +
            " y te quedan " + sinDecimales(masVendido->existencia) + ".",
        QStringLiteral("Son los que vale la pena reponer: quedarte sin ellos es venta que se va "
                       "a otro lado."),
        QStringLiteral("inventario")};
}

// The share only decides whether to report; the amount that sorts the finding is the money itself.
// Discounts of 100 on a base of 2000 are 5.0% and are reported.
std::optional<Hallazgo> Hallazgos::descuentos(const CifrasDelPeriodo& actual) {
    const std::optional<double> parte = parteNotable(actual.descuentos, actual.base);
    if (!parte)
        return std::nullopt;
    return Hallazgo{Gravedad::atencion,
                    actual.descuentos,
                    QStringLiteral("Diste ") + dinero(actual.descuentos) + " en descuentos",
                    QStringLiteral("Es el ") + unDecimal(*parte) +
                        "% de lo que vendiste, y sale entero de tu ganancia.",
                    QStringLiteral("Fijate quién los está dando y con qué permiso."),
                    QStringLiteral("vendedores")};
}

std::optional<Hallazgo> Hallazgos::devoluciones(const CifrasDelPeriodo& actual) {
    const std::optional<double> parte = parteNotable(actual.devoluciones, actual.base);
    if (!parte)
        return std::nullopt;
    return Hallazgo{
        Gravedad::atencion,
        actual.devoluciones,
        QStringLiteral("Te devolvieron ") + dinero(actual.devoluciones),
        QStringLiteral("El ") + unDecimal(*parte) + "% de lo vendido volvió. Eso no es normal.",
        QStringLiteral("Mirá qué producto es: puede ser calidad, vencimiento o algo mal cobrado."),
        QStringLiteral("productos")};
}

// No minimum share applies, unlike discounts and returns. Zero or a negative figure, where the
// credit on purchases covers the ISV charged, gives no finding.
std::optional<Hallazgo> Hallazgos::isv(const CifrasDelPeriodo& actual) {
    if (!sobre(actual.isvAPagar, 0))
        return std::nullopt;
    return Hallazgo{Gravedad::atencion,
                    actual.isvAPagar,
                    QStringLiteral("Guardá ") + dinero(actual.isvAPagar) + " para el ISV",
                    QStringLiteral("Es lo que cobraste de más y le toca al SAR, no al negocio."),
                    QStringLiteral("Apartalo ahora. Esa plata está en tu caja pero no es tuya."),
                    QStringLiteral("isv")};
}
