#pragma once

#include "data/models/brand.h"
#include "ui/brands/brand_list_loaded.h"
#include "ui/shared/pages/loaded_list_page.h"

#include <QList>

class ListEmptyStates;
class QLineEdit;
template <typename T>
class AppDataList;

// The module "Marcas": the brand list with each one's product count;
// renaming a brand onto another merges the two.
class BrandsPage : public LoadedListPage<BrandListLoaded> {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Marcas");
    // More brands than this and the list gets a search field.
    static constexpr int kSearchAbove = 8;

    explicit BrandsPage(QWidget* parent = nullptr);

    void create();
    // Renames the brand; onto the name of another one, the two merge.
    void rename(const Brand& brand);
    // Takes the brand off the list after asking; its products keep the text.
    void remove(const Brand& brand);

    // The brands whose name holds the search text, in list order.
    QList<Brand> visibleBrands() const;

    AppDataList<Brand>* list() const { return list_; }
    QLineEdit* search() const { return search_; }
    QWidget* noBrands() const;
    QWidget* noMatches() const { return noMatches_; }

private:
    QWidget* buildSearch();
    QWidget* buildList();
    void showLoaded() override;
    void rebuildTiles();
    void showList();
    void rebuildNoMatches(const QString& searched);

    QLineEdit* search_ = nullptr;
    QWidget* searchBox_ = nullptr;
    AppDataList<Brand>* list_ = nullptr;
    QWidget* noMatches_ = nullptr;
    ListEmptyStates* emptyStates_ = nullptr;
};
