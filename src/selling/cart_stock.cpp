/*
 * Fills the stock snapshot for the ids set beforehand, with both reads through one executor.
 */
#include "selling/cart_stock.h"

#include "data/catalogue/counter_product_repository.h"

void CartStock::read(AppExec& exec) {
    const CounterProductRepository repo(&exec);
    products = repo.withParts(productIds);
    variantStock = repo.variantStock(variantIds);
}
