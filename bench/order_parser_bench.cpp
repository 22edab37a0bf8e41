// The order parser over a big catalogue: a 200-line chat order on 20,000 and
// 100,000 products, and a 10,000-line paste on 20,000.
#include "core/order_parser.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

const QStringList kWords = {"Arroz", "Frijol", "Café",    "Azúcar",      "Aceite",     "Leche",
                            "Queso", "Jabón",  "Galleta", "Refresco",    "Harina",     "Sal",
                            "Pasta", "Atún",   "Sardina", "Cereal",      "Detergente", "Cloro",
                            "Papel", "Toalla", "Salsa",   "Mantequilla", "Huevo",      "Pan"};
const QStringList kBrands = {"Maya", "Sula", "Dos Pinos", "Don Julio", "Delta", "Lido", "Ideal"};

QList<OrderProduct> catalogue(int count) {
    QList<OrderProduct> products;
    products.reserve(count);
    for (int i = 0; i < count; ++i)
        products.append({QStringLiteral("750%1").arg(i, 9, 10, QLatin1Char('0')),
                         i % 10 == 0 ? QString::number(i) : QString(),
                         kWords.at(i % kWords.size()) + u' ' + kBrands.at(i % kBrands.size()) +
                             QStringLiteral(" %1 g").arg(100 + i % 900),
                         kBrands.at(i % kBrands.size())});
    return products;
}

// Every kind of line a chat order holds: greetings, units, words for
// numbers, codes, brands, misses and noise.
QString order(int lines) {
    const QStringList kinds = {
        QStringLiteral("Hola buenas tardes"),
        QStringLiteral("2 libras de queso"),
        QStringLiteral("media libra de frijol rojo"),
        QStringLiteral("3x pan"),
        QStringLiteral("leche sula x 4"),
        QStringLiteral("- 1 cafe maya 400 g"),
        QStringLiteral("una docena de huevos"),
        QStringLiteral("dame 2 del 750000004321"),
        QStringLiteral("aceite ideal 250"),
        QStringLiteral("5 zapatos de cuero"),
        QStringLiteral("porfa 1 detergente"),
        QStringLiteral("gracias!"),
    };
    QStringList made;
    for (int i = 0; i < lines; ++i)
        made.append(kinds.at(i % kinds.size()));
    return made.join(u'\n');
}

void BM_ParseOrder(benchmark::State& state) {
    const QList<OrderProduct> products = catalogue(static_cast<int>(state.range(0)));
    const QString text = order(static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(OrderParser::parse(text, products));
}

}  // namespace

BENCHMARK(BM_ParseOrder)
    ->Args({100000, 2})
    ->Args({20000, 200})
    ->Args({100000, 200})
    ->Args({20000, 10000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
