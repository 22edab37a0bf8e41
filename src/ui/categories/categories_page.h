#pragma once

#include "data/models/category.h"
#include "ui/shared/pages/counted_list_page.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class AppCardGrid;
class AppSearchField;
class CategoryRepository;
class CategorySuggestions;

// The module "Categorías": the category list with each one's product
// count and till icon; starter categories of the business kind while the
// list is empty.
class CategoriesPage : public CountedListPage<Category, CategoryRepository> {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Categorías");

    explicit CategoriesPage(QWidget* parent = nullptr);

    // The name dialog: a new category without `existing`, else its rename.
    void askName(const std::optional<Category>& existing = std::nullopt);
    void createOne(const QString& name);
    // Every starter category at once; names the list already has are skipped.
    void createSuggested();
    // Only a category no product uses, after asking.
    void remove(const Category& category);
    void pickIcon(const Category& category);

    // The starter names to offer: none while any category exists.
    QStringList suggested() const;
    // The categories whose name holds the search text, in list order.
    QList<Category> visibleCategories() const;
    const QList<Category>& categories() const { return loaded().entries; }
    CategorySuggestions* suggestions() const { return suggestions_; }
    AppSearchField* search() const { return search_; }
    AppCardGrid* grid() const { return grid_; }
    QWidget* noCategories() const { return noCategories_; }

private:
    QWidget* listCard();
    void showLoaded() override;
    void rebuildTiles();
    void showSuggestions();
    void showList();
    // The change, then a reload and `success` (none when empty); a taken name is refused.
    void save(std::function<void(AppDb&)> apply, const QString& success);

    CategorySuggestions* suggestions_ = nullptr;
    AppSearchField* search_ = nullptr;
    AppCardGrid* grid_ = nullptr;
    QWidget* noCategories_ = nullptr;
};
