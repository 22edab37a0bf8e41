#pragma once

#include "data/db/app_exec.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"

#include <QStringList>

// The catalogue of the benchmark company: 100,000 products named from a few
// words and brands over 40 categories, every fifth with a box presentation.
namespace bench {

inline constexpr int kProducts = 100'000;
inline constexpr int kEveryNthHasAPresentation = 5;

inline const QStringList kWords = {
    "Arroz",      "Frijol",   "Café",   "Azúcar", "Aceite", "Leche",       "Queso",   "Jabón",
    "Galleta",    "Refresco", "Harina", "Sal",    "Pasta",  "Atún",        "Sardina", "Cereal",
    "Detergente", "Cloro",    "Papel",  "Toalla", "Salsa",  "Mantequilla", "Huevo",   "Pan"};
inline const QStringList kBrands = {"Maya",  "Sula", "Dos Pinos", "Don Julio",
                                    "Delta", "Lido", "Ideal"};

inline QString codeOf(int i) {
    return QStringLiteral("750%1").arg(i, 9, 10, QLatin1Char('0'));
}
inline QString unitCodeOf(int i) {
    return QStringLiteral("CJ%1").arg(i, 8, 10, QLatin1Char('0'));
}

inline void seedCatalogue(AppDb& db) {
    db.transaction([](AppExec& exec) {
        auto batch = exec.batch();
        for (int i = 0; i < kProducts; ++i) {
            Product p;
            p.code = codeOf(i);
            p.name = kWords.at(i % kWords.size()) + u' ' + kBrands.at(i % kBrands.size()) +
                     QStringLiteral(" %1 g").arg(100 + i % 900);
            p.brand = kBrands.at(i % kBrands.size());
            p.category = QStringLiteral("Categoría %1").arg(i % 40);
            p.price = 10 + i % 300;
            p.stock = 50;
            batch->insert(QStringLiteral("products"), p.toMap());
        }
        batch->commit(true);
        auto units = exec.batch();
        for (int i = 0; i < kProducts; i += kEveryNthHasAPresentation) {
            ProductUnit u;
            u.productId = i + 1;
            u.name = QStringLiteral("Caja");
            u.code = unitCodeOf(i);
            u.factor = 12;
            units->insert(QStringLiteral("product_units"), u.toMap());
        }
        units->commit(true);
    });
}

}  // namespace bench
