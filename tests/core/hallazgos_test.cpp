/*
 * Verifies the findings that Hallazgos::de derives from the figures of two periods and three
 * product lists: which rules fire, their exact Spanish wording, their severity and amount, and the
 * order in which they come out. Most tests are tables of Caso run through revisar, which picks out
 * the one finding of the rule under test and ignores the others. The ordering tests compare the
 * full list of titles instead. A final parameterized test switches the process to locales with a
 * decimal comma, to show that the texts keep the point.
 */
#include "core/hallazgos.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace {

// Each member has a default, so a case names only the figures it needs and the rest stay zero or
// empty.
struct Entrada {
    CifrasDelPeriodo anterior = {};
    CifrasDelPeriodo actual = {};
    QList<ProductoPorAcabarse> porAcabarse = {};
    QList<UtilidadDeProducto> utilidades = {};
    QList<ProductoDormido> dormidos = {};
};

QList<Hallazgo> hallazgosDe(const Entrada& entrada) {
    return Hallazgos::de(entrada.anterior, entrada.actual, entrada.porAcabarse, entrada.utilidades,
                         entrada.dormidos);
}

// NaN marks an amount as unchecked, because 0 is a real expected amount in several cases.
constexpr double kSinMirar = std::numeric_limits<double>::quiet_NaN();

// What one finding must say; an empty detail or advice and a NaN amount are not checked.
struct Esperado {
    Gravedad gravedad;
    QString titulo;
    QString detalle;
    // Compared in each case with a finding, so std::nullopt here demands a finding without a
    // report and does not skip the check.
    std::optional<QString> informe;
    double monto = kSinMirar;
    QString consejo = {};
};

// `marca` is a piece of the title that only the rule under test writes; the
// finding carrying it must match `esperado`, or be absent when there is none.
struct Caso {
    const char* etiqueta;
    Entrada entrada;
    QString marca;
    std::optional<Esperado> esperado;
};

// The margin is a percentage of the base: 1000 sold at a cost of 950 earns 50, or 5 %. A base of 0
// gives a margin of 0 instead of a division by zero.
UtilidadDeProducto utilidad(const QString& nombre, double unidades, double base, double costo) {
    const double ganancia = base - costo;
    return {nombre, unidades, base, costo, ganancia, base > 0 ? ganancia / base * 100 : 0};
}

// The 10 sales only make the period count as one with sales; the margin comes from base and cost.
CifrasDelPeriodo vendido(double base, double costo) {
    return {.base = base, .costo = costo, .ventas = 10};
}

// The assertions return from this function alone, so after a failed case the caller's loop still
// runs the remaining ones.
void revisar(const Caso& caso) {
    SCOPED_TRACE(caso.etiqueta);
    const QList<Hallazgo> hallazgos = hallazgosDe(caso.entrada);
    const Hallazgo* encontrado = nullptr;
    for (const Hallazgo& hallazgo : hallazgos) {
        if (hallazgo.titulo.contains(caso.marca)) {
            // A marca found in two titles would make the check ambiguous, so it fails here instead
            // of comparing whichever came first.
            ASSERT_EQ(encontrado, nullptr) << "two findings carry " << caso.marca.toStdString();
            encontrado = &hallazgo;
        }
    }
    if (!caso.esperado) {
        // The message dereferences the pointer, which is fine because gtest evaluates it only when
        // the check fails, that is, when the pointer is not null.
        EXPECT_EQ(encontrado, nullptr) << encontrado->titulo.toStdString();
        return;
    }
    ASSERT_NE(encontrado, nullptr) << "no finding carries " << caso.marca.toStdString();
    const Esperado& esperado = *caso.esperado;
    EXPECT_EQ(encontrado->gravedad, esperado.gravedad);
    EXPECT_EQ(encontrado->titulo, esperado.titulo);
    if (!esperado.detalle.isEmpty()) {
        EXPECT_EQ(encontrado->detalle, esperado.detalle);
    }
    if (!esperado.consejo.isEmpty()) {
        EXPECT_EQ(encontrado->consejo, esperado.consejo);
    }
    EXPECT_EQ(encontrado->informe, esperado.informe);
    if (!std::isnan(esperado.monto)) {
        EXPECT_NEAR(encontrado->monto, esperado.monto, 1e-9);
    }
}

QStringList titulos(const QList<Hallazgo>& hallazgos) {
    QStringList lista;
    for (const Hallazgo& hallazgo : hallazgos)
        lista << hallazgo.titulo;
    return lista;
}

}  // namespace

// The net result is base less cost less expenses: 1000 - 750 - 500 = -250, reported as a loss with
// the positive amount 250. Exactly 0 is still a good result. In doubles, 0.3 - 0.1 - 0.2 falls
// just below 0 and must read as 0.00, not as a loss. Without sales, expenses of 300 give the "no
// sales" finding instead of a loss.
TEST(Hallazgos, ResultOfThePeriod) {
    const Caso casos[] = {
        {"net -250",
         {.actual = {.base = 1000, .costo = 750, .gastos = 500, .ventas = 4}},
         "perdió",
         Esperado{Gravedad::alerta, "El negocio perdió L 250.00",
                  "La mercadería dejó L 250.00, pero los gastos fueron L 500.00.", "gastos", 250,
                  "Mirá Gastos: lo que sobre ahí es lo que falta acá."}},
        {"net 0 after one sale",
         {.actual = {.base = 1000, .costo = 600, .gastos = 400, .ventas = 1}},
         "limpios",
         Esperado{Gravedad::bien, "Te quedaron L 0.00 limpios",
                  "La mercadería dejó L 400.00 y los gastos se llevaron L 400.00, en 1 ventas.",
                  "ganancias", 0}},
        {"net meant 0, a hair below it in binary",
         {.actual = {.base = 0.3, .costo = 0.1, .gastos = 0.2, .ventas = 2}},
         "limpios",
         Esperado{Gravedad::bien, "Te quedaron L 0.00 limpios", "", "ganancias"}},
        {"net above 0 with thousands",
         {.actual = {.base = 12500, .costo = 8000, .gastos = 1000, .ventas = 37}},
         "limpios",
         Esperado{Gravedad::bien, "Te quedaron L 3,500.00 limpios",
                  "La mercadería dejó L 4,500.00 y los gastos se llevaron L 1,000.00, en 37 "
                  "ventas.",
                  "ganancias", 3500, "Es lo que de verdad ganaste, no lo que entró en la caja."}},
        {"no sales",
         {.actual = {.gastos = 300}},
         "No hubo ventas",
         Esperado{Gravedad::atencion, "No hubo ventas en este periodo",
                  "Sin ventas no se puede calcular la ganancia ni el margen.", std::nullopt, 0,
                  "Cambiá el rango de fechas arriba."}},
    };
    for (const Caso& caso : casos)
        revisar(caso);
}

TEST(Hallazgos, FallingMargin) {
    const Caso casos[] = {
        {"10 % then 7 %, a fall of 3.00 computed a hair under 3",
         {.anterior = vendido(100, 90), .actual = vendido(100, 93)},
         "margen cayó",
         Esperado{Gravedad::alerta, "Tu margen cayó 3.0 puntos",
                  "Antes te quedaba 10.0% de cada venta y ahora 7.0%. Sobre lo que vendiste, son "
                  "L 3.00 que no entraron.",
                  "utilidad", 3}},
        {"a fall of 12.5 points on a larger base",
         {.anterior = vendido(2000, 1500), .actual = vendido(8000, 7000)},
         "margen cayó",
         Esperado{Gravedad::alerta, "Tu margen cayó 12.5 puntos",
                  "Antes te quedaba 25.0% de cada venta y ahora 12.5%. Sobre lo que vendiste, son "
                  "L 1,000.00 que no entraron.",
                  "utilidad", 1000}},
        {"a margin now a hair below 0 reads 0.0, without a minus",
         {.anterior = vendido(100, 90), .actual = vendido(10000, 10004)},
         "margen cayó",
         Esperado{Gravedad::alerta, "Tu margen cayó 10.0 puntos",
                  "Antes te quedaba 10.0% de cada venta y ahora 0.0%. Sobre lo que vendiste, son "
                  "L 1,004.00 que no entraron.",
                  "utilidad", 1004}},
        {"a fall of 2.99",
         {.anterior = vendido(100, 90), .actual = vendido(100, 92.99)},
         "margen cayó",
         std::nullopt},
        {"a rising margin",
         {.anterior = vendido(100, 93), .actual = vendido(100, 90)},
         "margen cayó",
         std::nullopt},
        {"no previous sales", {.actual = vendido(100, 99)}, "margen cayó", std::nullopt},
        {"no sales now", {.anterior = vendido(100, 50)}, "margen cayó", std::nullopt},
    };
    for (const Caso& caso : casos)
        revisar(caso);
}

// One product and several get different titles. The single loss is 130 - 100 = 30, and 12.5 units
// read as 13, where rounding to even would give 12. Among three, losses of 10, 40 and 40 add up to
// 90, and the earlier of the tied products is named. Products sold at a profit are left out of
// both the count and the sum.
TEST(Hallazgos, SellingAtALoss) {
    const QString consejo =
        "Subí el precio o revisá el costo: puede estar mal cargado desde una compra.";
    const Caso casos[] = {
        {"one product, units rounded half away from zero",
         {.utilidades = {utilidad("Tornillo", 12.5, 100, 130), utilidad("Tuerca", 3, 50, 20)}},
         "por debajo del costo",
         Esperado{Gravedad::alerta, "Estás vendiendo «Tornillo» por debajo del costo",
                  "Cada venta te quita plata: perdiste L 30.00 en 13 unidades.", "utilidad", 30,
                  consejo}},
        {"three products, the first of two equal losses named",
         {.utilidades = {utilidad("Arandela", 1, 10, 20), utilidad("Broca", 2, 60, 100),
                         utilidad("Clavo", 4, 50, 90), utilidad("Destornillador", 1, 100, 50)}},
         "a pérdida",
         Esperado{Gravedad::alerta, "Hay 3 productos que vendés a pérdida",
                  "Entre todos te costaron L 90.00. El peor es «Broca», con L 40.00.", "utilidad",
                  90, consejo}},
        {"no product below cost",
         {.utilidades = {utilidad("Tuerca", 3, 50, 30)}},
         "pérdida",
         std::nullopt},
    };
    for (const Caso& caso : casos)
        revisar(caso);
    // The single-product title does not contain "pérdida", so the case above would miss it;
    // comparing all titles rules out both forms.
    EXPECT_EQ(titulos(hallazgosDe({.utilidades = {utilidad("Tuerca", 3, 50, 30)}})),
              QStringList{"No hubo ventas en este periodo"})
        << "no loss finding either";
}

// Only margins below 12 % that are not losses qualify, and the product with the largest base is
// told. Frijol comes first in the list but sold just 500, and Café sold most but keeps a third.
// Arroz earns 50 on 1000; the advice compares that with 200, a margin of 20 %, and the difference
// of 150 is the amount. For 16.75 and 14.74 the gain of 2.01 is exactly 12 %, so a computed value
// a hair lower must not trigger the rule.
TEST(Hallazgos, ThinMargin) {
    const Caso casos[] = {
        {"the largest base told, the first of two equal bases",
         {.utilidades = {utilidad("Frijol", 9, 500, 490), utilidad("Arroz", 20, 1000, 950),
                         utilidad("Azúcar", 15, 1000, 920), utilidad("Café", 4, 3000, 2000)}},
         "deja poco",
         Esperado{Gravedad::atencion, "«Arroz» se vende mucho y deja poco",
                  "Movió L 1,000.00 y sólo te dejó L 50.00: 5.0% de margen.", "utilidad", 150,
                  "Con un margen normal te habría dejado unos L 200.00. Son L 150.00 de "
                  "diferencia en el mismo trabajo."}},
        {"a margin of exactly 12",
         {.utilidades = {utilidad("Arroz", 1, 100, 88)}},
         "deja poco",
         std::nullopt},
        {"a margin meant as 12, computed a hair under",
         {.utilidades = {utilidad("Arroz", 1, 16.75, 14.74)}},
         "deja poco",
         std::nullopt},
        {"no base", {.utilidades = {utilidad("Muestra", 1, 0, 0)}}, "deja poco", std::nullopt},
        {"a loss is no thin margin",
         {.utilidades = {utilidad("Arroz", 1, 100, 101)}},
         "deja poco",
         std::nullopt},
    };
    for (const Caso& caso : casos)
        revisar(caso);
}

// Sixty days is the first value that counts, and the weight is stock times cost: 2 * 500 = 1000.
// In the mixed case Clavo adds to the count but not to the sum, Lija has no stock and Pala has
// waited only 10 days, so two products hold 300. Martillo and Cincel both weigh 100 and the
// earlier one is named. A total of 0 gives no finding at all.
TEST(Hallazgos, DormantStock) {
    const QString marca = "dormidos en bodega";
    const Caso casos[] = {
        {"60 days",
         {.dormidos = {{"Taladro", 2, 500, 60}}},
         marca,
         Esperado{Gravedad::atencion, "Tenés L 1,000.00 dormidos en bodega",
                  "1 producto(s) sin venderse hace más de 60 días. El que más pesa es «Taladro», "
                  "con L 1,000.00.",
                  "inventario", 1000,
                  "Esa plata ya la pagaste. Rematalo, armá un combo o dejá de reponerlo."}},
        {"59 days", {.dormidos = {{"Taladro", 2, 500, 59}}}, marca, std::nullopt},
        {"stock just in", {.dormidos = {{"Taladro", 2, 500, 0}}}, marca, std::nullopt},
        {"cost 0 counted but adding nothing; no stock not counted",
         {.dormidos = {{"Clavo", 10, 0, 75},
                       {"Sierra", 1, 300, 90},
                       {"Lija", 0, 80, 200},
                       {"Pala", 5, 40, 10}}},
         marca,
         Esperado{Gravedad::atencion, "Tenés L 300.00 dormidos en bodega",
                  "2 producto(s) sin venderse hace más de 60 días. El que más pesa es «Sierra», "
                  "con L 300.00.",
                  "inventario", 300}},
        {"the first of two equal weights named",
         {.dormidos = {{"Martillo", 1, 100, 70}, {"Cincel", 2, 50, 80}}},
         marca,
         Esperado{Gravedad::atencion, "Tenés L 200.00 dormidos en bodega",
                  "2 producto(s) sin venderse hace más de 60 días. El que más pesa es «Martillo», "
                  "con L 100.00.",
                  "inventario", 200}},
        {"all at cost 0",
         {.dormidos = {{"Clavo", 10, 0, 75}, {"Grapa", 3, 0, 400}}},
         marca,
         std::nullopt},
    };
    for (const Caso& caso : casos)
        revisar(caso);
}

// The marca stops before the ending so that it matches both "está" and "están". Products that sold
// nothing are left out even when stock is low. The remaining 2.5 reads as 3, and the amount is the
// units sold by the best seller, 40, not the sum over all products.
TEST(Hallazgos, RunningOut) {
    const QString consejo =
        "Son los que vale la pena reponer: quedarte sin ellos es venta que se va a otro lado.";
    const Caso casos[] = {
        {"one that sells, one that sold nothing",
         {.porAcabarse = {{"Pan", 1, 0}, {"Leche", 2.5, 40}}},
         "Se te est",
         Esperado{Gravedad::atencion, "Se te está acabando «Leche»",
                  "«Leche» vendió 40 y te quedan 3.", "inventario", 40, consejo}},
        {"several, the first of two equal best sellers told",
         {.porAcabarse = {{"Huevo", 0, 12}, {"Leche", 2, 40}, {"Queso", 1, 40}}},
         "Se te est",
         Esperado{Gravedad::atencion, "Se te están acabando 3 productos que sí se venden",
                  "«Leche» vendió 40 y te quedan 2.", "inventario", 40, consejo}},
        {"0 units sold", {.porAcabarse = {{"Pan", 1, 0}}}, "Se te est", std::nullopt},
    };
    for (const Caso& caso : casos)
        revisar(caso);
}

// Discounts count from 5 % of the base on: 50 of 1000 qualifies and 49.9 does not. 1.13 is exactly
// 5 % of 22.60 in decimals, though neither number is exact in binary, so the comparison has to
// allow for that. With a base of 0 there is no percentage and the rule stays silent. The tax
// finding needs an amount above 0, so a credit of -20 gives none.
TEST(Hallazgos, DiscountsReturnsAndTax) {
    const Caso casos[] = {
        {"discounts of 5.00 %",
         {.actual = {.base = 1000, .costo = 500, .descuentos = 50, .ventas = 3}},
         "en descuentos",
         Esperado{Gravedad::atencion, "Diste L 50.00 en descuentos",
                  "Es el 5.0% de lo que vendiste, y sale entero de tu ganancia.", "vendedores", 50,
                  "Fijate quién los está dando y con qué permiso."}},
        {"discounts of 1.13 on 22.60",
         {.actual = {.base = 22.60, .costo = 10, .descuentos = 1.13, .ventas = 1}},
         "en descuentos",
         Esperado{Gravedad::atencion, "Diste L 1.13 en descuentos",
                  "Es el 5.0% de lo que vendiste, y sale entero de tu ganancia.", "vendedores"}},
        {"discounts of 4.99 %",
         {.actual = {.base = 1000, .costo = 500, .descuentos = 49.9, .ventas = 3}},
         "en descuentos",
         std::nullopt},
        {"discounts without sales", {.actual = {.descuentos = 50}}, "en descuentos", std::nullopt},
        {"returns of 6 %",
         {.actual = {.base = 1000, .costo = 500, .devoluciones = 60, .ventas = 3}},
         "Te devolvieron",
         Esperado{Gravedad::atencion, "Te devolvieron L 60.00",
                  "El 6.0% de lo vendido volvió. Eso no es normal.", "productos", 60,
                  "Mirá qué producto es: puede ser calidad, vencimiento o algo mal cobrado."}},
        {"returns of 4.99 %",
         {.actual = {.base = 1000, .costo = 500, .devoluciones = 49.9, .ventas = 3}},
         "Te devolvieron",
         std::nullopt},
        {"tax to set aside",
         {.actual = {.isvAPagar = 1530.5}},
         "para el ISV",
         Esperado{Gravedad::atencion, "Guardá L 1,530.50 para el ISV",
                  "Es lo que cobraste de más y le toca al SAR, no al negocio.", "isv", 1530.5,
                  "Apartalo ahora. Esa plata está en tu caja pero no es tuya."}},
        {"tax 0", {.actual = {.isvAPagar = 0}}, "para el ISV", std::nullopt},
        {"tax credit above the tax", {.actual = {.isvAPagar = -20}}, "para el ISV", std::nullopt},
    };
    for (const Caso& caso : casos)
        revisar(caso);
}

TEST(Hallazgos, WithoutSalesOnlyStockAndTaxFindingsJoinTheResult) {
    // Discounts and returns of 40 are given on purpose: with no sales they have no base to be
    // measured against and must not show up. Neither must a fall from the previous margin of 50 %.
    const QList<Hallazgo> hallazgos = hallazgosDe({
        .anterior = vendido(1000, 500),
        .actual = {.descuentos = 40, .devoluciones = 40, .isvAPagar = 200},
        .porAcabarse = {{"Leche", 1, 5}},
        .dormidos = {{"Taladro", 2, 500, 90}},
    });
    // All four share one severity, so the amounts alone decide the order: 1000, 200, the 5 units
    // of milk sold, and 0 for the missing sales.
    EXPECT_EQ(titulos(hallazgos),
              (QStringList{"Tenés L 1,000.00 dormidos en bodega", "Guardá L 200.00 para el ISV",
                           "Se te está acabando «Leche»", "No hubo ventas en este periodo"}));
    EXPECT_EQ(titulos(Hallazgos::de({}, {}, {}, {}, {})),
              QStringList{"No hubo ventas en este periodo"});
}

// The first case loses 10000 - 6000 - 4100 = -100, and this small alert still precedes discounts
// of 5,000. In the second, the good result comes last although its 3,000 is the largest amount,
// since amounts only rank findings of equal severity.
TEST(Hallazgos, SortedBySeverityThenAmountKeepingRuleOrderOnTies) {
    EXPECT_EQ(
        titulos(hallazgosDe(
            {.actual =
                 {.base = 10000, .costo = 6000, .descuentos = 5000, .gastos = 4100, .ventas = 9}})),
        (QStringList{"El negocio perdió L 100.00", "Diste L 5,000.00 en descuentos"}))
        << "alerta 100 before atencion 5,000";
    EXPECT_EQ(
        titulos(hallazgosDe(
            {.actual =
                 {.base = 6000, .costo = 3000, .descuentos = 300, .isvAPagar = 800, .ventas = 9}})),
        (QStringList{"Guardá L 800.00 para el ISV", "Diste L 300.00 en descuentos",
                     "Te quedaron L 3,000.00 limpios"}))
        << "atencion 800 before 300";
    // Three findings with the amount 500 show that the sort has to be stable: an unstable one
    // could swap discounts, returns and tax.
    EXPECT_EQ(titulos(hallazgosDe({.actual = {.base = 6000,
                                              .costo = 3000,
                                              .descuentos = 500,
                                              .devoluciones = 500,
                                              .isvAPagar = 500,
                                              .ventas = 9}})),
              (QStringList{"Diste L 500.00 en descuentos", "Te devolvieron L 500.00",
                           "Guardá L 500.00 para el ISV", "Te quedaron L 3,000.00 limpios"}))
        << "equal amounts keep the rules' order";
}

namespace {

// A decimal comma and a point between thousands, as German and Spanish write numbers.
class ComaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // "\3" is a character with the value 3, meaning groups of three digits; the digit '3' would
    // ask for groups of 51.
    std::string do_grouping() const override { return "\3"; }
};

// Number formatting can follow three separate settings: the C++ global locale, the C locale and
// Qt's default. The fixture changes all of them, since a text built through any one could pick up
// the comma.
class HallazgosEnOtroIdioma : public ::testing::TestWithParam<QLocale::Language> {
protected:
    void SetUp() override {
        // The locale takes ownership of the facet, so there is no delete. A locale built from a
        // custom facet has no name, and making it global therefore leaves the C locale unchanged,
        // which is why setlocale is called separately.
        std::locale::global(std::locale(std::locale::classic(), new ComaDecimal));
        // Spellings differ between systems, so the first installed name wins. If none is
        // installed, setlocale changes nothing and the test goes on with the C++ and Qt locales
        // alone.
        for (const char* nombre : {"de_DE.UTF-8", "de_DE.utf8", "es_ES.UTF-8", "es_ES.utf8"}) {
            if (std::setlocale(LC_ALL, nombre))
                break;
        }
        QLocale::setDefault(QLocale(GetParam()));
    }
    void TearDown() override {
        // These settings belong to the whole process; left in place they would leak into the tests
        // that run afterwards.
        QLocale::setDefault(previo_);
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }

private:
    // Initialized when the fixture is constructed, before SetUp runs, so it holds the default
    // locale from before the change.
    QLocale previo_;
};

}  // namespace

TEST_P(HallazgosEnOtroIdioma, DecimalsKeepThePoint) {
    // Guards against an empty success: if the switch had no effect, the texts would have their
    // points anyway.
    ASSERT_EQ(QLocale().toString(40.5, 'f', 1), "40,5") << "the default locale is in force";
    const QList<Hallazgo> hallazgos = hallazgosDe({
        .anterior = vendido(1000, 400),
        .actual = {.base = 1000, .costo = 800, .descuentos = 400, .ventas = 3},
    });
    QStringList detalles;
    for (const Hallazgo& hallazgo : hallazgos)
        detalles << hallazgo.detalle;
    // The margin falls from 60 % to 20 %, and 40 points on 1000 make 400. Severity orders the
    // three texts as alert, attention and good result, so one comparison covers percentages and
    // amounts alike.
    EXPECT_EQ(detalles,
              (QStringList{"Antes te quedaba 60.0% de cada venta y ahora 20.0%. Sobre lo que "
                           "vendiste, son L 400.00 que no entraron.",
                           "Es el 40.0% de lo que vendiste, y sale entero de tu ganancia.",
                           "La mercadería dejó L 200.00 y los gastos se llevaron L 0.00, en 3 "
                           "ventas."}));
}

INSTANTIATE_TEST_SUITE_P(Hallazgos, HallazgosEnOtroIdioma,
                         ::testing::Values(QLocale::Spanish, QLocale::German));
