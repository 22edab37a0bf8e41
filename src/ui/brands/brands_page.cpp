#include "ui/brands/brands_page.h"

#include "data/catalogue/brand_repository.h"
#include "db/app_exec.h"

BrandsPage::BrandsPage(QWidget* parent) : QWidget(parent) {}

BrandsPage::Loaded BrandsPage::read(AppDb& db) {
    const BrandRepository repository(&db);
    return {repository.all(), repository.countsByName(), repository.productsWithBrand(),
            repository.productsWithUnlistedBrand()};
}
