#include "ui/variants/variants_page.h"

#include "data/catalogue/variant_catalog_repository.h"
#include "db/app_exec.h"

VariantsPage::VariantsPage(QWidget* parent) : QWidget(parent) {}

VariantsPage::Loaded VariantsPage::read(AppDb& db) {
    return VariantCatalogRepository(&db).all();
}
