#include "ui/categories/categories_page.h"

#include "data/catalogue/category_repository.h"
#include "db/app_exec.h"

CategoriesPage::CategoriesPage(QWidget* parent) : QWidget(parent) {}

CategoriesPage::Loaded CategoriesPage::read(AppDb& db) {
    const CategoryRepository repository(&db);
    return {repository.all(), repository.countsByName()};
}
