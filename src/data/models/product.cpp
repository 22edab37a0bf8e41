/*
 * Holds the column table that carries products from and to their rows, and collects the price
 * levels a product has in use.
 */
#include "data/models/product.h"

#include "data/models/record_columns.h"

const RecordColumns<Product>& Product::columns() {
    // A member added to Product needs an entry here too: without one it is neither read nor
    // written, yet the defaulted comparison still looks at it.
    static const RecordColumns<Product> table{
        {"id", &Product::id, ColumnRule::whenSet},
        {"code", &Product::code, ColumnRule::required},
        {"name", &Product::name, ColumnRule::required},
        {"category", &Product::category},
        {"unit", &Product::unit},
        {"price", &Product::price, ColumnRule::required},
        {"cost", &Product::cost},
        {"stock", &Product::stock},
        {"exempt", &Product::exempt},
        {"image_path", &Product::imagePath},
        {"price2", &Product::price2},
        {"price3", &Product::price3},
        {"price4", &Product::price4},
        {"fraction", &Product::fraction},
        {"type", &Product::type},
        {"min_stock", &Product::minStock},
        {"location", &Product::location},
        {"brand", &Product::brand},
        {"quick_code", &Product::quickCode},
        {"qty2", &Product::qty2},
        {"qty3", &Product::qty3},
        {"qty4", &Product::qty4},
        {"skip_kitchen", &Product::skipKitchen},
        {"has_serials", &Product::hasSerials},
    };
    return table;
}

QList<double> Product::prices() const {
    QList<double> levels;
    // Unused levels are dropped, so a position in the result is not a level number: 100, 0, 80, 0
    // gives 100 and 80. Equal levels are not merged, so 100 and 100 still count as multiple
    // prices.
    for (const double level : {price, price2, price3, price4}) {
        if (level > 0)
            levels << level;
    }
    return levels;
}
