/*
 * Fills a company with products whose every field follows from an index, so that a benchmark can
 * work out a code, category or price without querying the database. The same functions serve the
 * seeding and the callers, and must stay in step with the rows written. seed() goes first, since
 * seedPresentations() refers to its products by id. Each of the two writes its rows as one batch
 * in one transaction.
 */
#pragma once

#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "db/app_exec.h"

#include <QStringList>

// A large catalogue for benchmarks: product i (id i + 1) has the code
// `productCode(i)`, one of 40 categories and a price from 10 to 309; every
// fifth product may also be sold by the box of 12 (`presentationCode(i)`).
class BenchCatalogue {
public:
    static constexpr int kCategories = 40;
    static constexpr int kEveryNthHasAPresentation = 5;

    static QString productCode(int i) {
        // Padded with zeros to nine digits: product 42 has the code 750000000042.
        return QStringLiteral("750%1").arg(i, 9, 10, QLatin1Char('0'));
    }
    static QString category(int i) { return QStringLiteral("Categoría %1").arg(i % kCategories); }
    static double price(int i) { return 10 + i % 300; }
    static QString presentationCode(int i) {
        return QStringLiteral("CJ%1").arg(i, 8, 10, QLatin1Char('0'));
    }

    // No id is set here, so the rule that product i has id i + 1 needs a products table that
    // starts out empty.
    static void seed(AppDb& db, int count) {
        static const QStringList words = {"Arroz",  "Frijol",      "Café",  "Azúcar",  "Aceite",
                                          "Leche",  "Queso",       "Jabón", "Galleta", "Refresco",
                                          "Harina", "Sal",         "Pasta", "Atún",    "Sardina",
                                          "Cereal", "Detergente",  "Cloro", "Papel",   "Toalla",
                                          "Salsa",  "Mantequilla", "Huevo", "Pan"};
        static const QStringList brands = {"Maya",  "Sula", "Dos Pinos", "Don Julio",
                                           "Delta", "Lido", "Ideal"};
        db.transaction([&](AppExec& exec) {
            auto batch = exec.batch();
            for (int i = 0; i < count; ++i) {
                Product p;
                p.code = productCode(i);
                // Words, brands and weights cycle at different lengths (24, 7 and 900), so a full
                // name comes back only after 12,600 products. Product 25 is 'Frijol Delta 125 g'.
                p.name = words.at(i % words.size()) + u' ' + brands.at(i % brands.size()) +
                         QStringLiteral(" %1 g").arg(100 + i % 900);
                p.brand = brands.at(i % brands.size());
                p.category = category(i);
                p.price = price(i);
                p.stock = 50;
                batch->insert(QStringLiteral("products"), p.toMap());
            }
            batch->commit(true);
        });
    }

    // The boxes of the first `count` products.
    static void seedPresentations(AppDb& db, int count) {
        db.transaction([count](AppExec& exec) {
            auto units = exec.batch();
            // Steps through the indexes 0, 5, 10 and so on: a count of 12 gives boxes to products
            // 0, 5 and 10, whose ids are 1, 6 and 11.
            for (int i = 0; i < count; i += kEveryNthHasAPresentation) {
                ProductUnit u;
                u.productId = i + 1;
                u.name = QStringLiteral("Caja");
                u.code = presentationCode(i);
                u.factor = 12;
                units->insert(QStringLiteral("product_units"), u.toMap());
            }
            units->commit(true);
        });
    }
};
