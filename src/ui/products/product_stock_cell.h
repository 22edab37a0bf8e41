#pragma once

#include "ui/shared/lists/app_cell.h"

#include <optional>

struct Product;
struct ProductUnit;
struct ShopTerms;

// The "Existencia" cell of the products list: a service's pill, a combo's
// servings, or the stock in the product's unit (and in its main presentation).
class ProductStockCell {
public:
    static AppCell of(const Product& product, std::optional<qint64> servings,
                      const ProductUnit* mainUnit, const ShopTerms& terms);

private:
    static AppCell servingsPill(std::optional<qint64> servings, const ShopTerms& terms);
    static AppCell stock(const Product& product, const ProductUnit* mainUnit);
};
