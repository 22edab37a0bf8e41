/*
 * Reads the base list first and then adds two product counts, all through the one AppDb of the
 * load.
 */
#include "ui/brands/brand_list_loaded.h"

#include "data/catalogue/brand_repository.h"
#include "db/app_exec.h"

BrandListLoaded BrandListLoaded::read(AppDb& db) {
    BrandListLoaded loaded{NamedListLoaded<Brand>::read<BrandRepository>(db)};
    const BrandRepository repository(&db);
    loaded.withBrand = repository.productsWithBrand();
    loaded.unlisted = repository.productsWithUnlistedBrand();
    return loaded;
}
