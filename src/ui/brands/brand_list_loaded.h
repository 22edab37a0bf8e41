#pragma once

#include "data/models/brand.h"
#include "ui/shared/pages/named_list_loaded.h"

class AppDb;

// What one load of the brands page reads: the list and each brand's product
// count, the products with a brand and those whose brand is on no entry of
// the list.
struct BrandListLoaded : NamedListLoaded<Brand> {
    qint64 withBrand = 0;
    qint64 unlisted = 0;

    static BrandListLoaded read(AppDb& db);
};
