/*
 * Gathers what the products page needs through one executor, into a value that holds no tie to the
 * database afterwards.
 */
#include "ui/products/products_catalogue.h"

#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_change_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/catalogue/recipe_repository.h"
#include "data/models/category.h"

ProductsCatalogue ProductsCatalogue::read(AppExec& exec) {
    ProductsCatalogue catalogue;
    // Must stay ahead of the other reads: a product written meanwhile then leaves a later log
    // number than this one, which costs an extra reload instead of a missed change.
    catalogue.changeSeq = ProductChangeRepository(&exec).latest();
    catalogue.products = ProductRepository(&exec).all();
    catalogue.index.assign(catalogue.products);
    for (const Category& category : CategoryRepository(&exec).all()) {
        catalogue.categories << category.name;
        catalogue.categoryIcons.insert(category.name, category.icon);
    }
    catalogue.servings = RecipeRepository(&exec).servingsByProduct();
    catalogue.mainUnits = ProductUnitRepository(&exec).mainByProduct();
    return catalogue;
}
