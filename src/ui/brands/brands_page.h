#pragma once

#include "data/models/brand.h"
#include "ui/shared/pages/named_list_loaded.h"
#include "ui/shared/pages/named_list_page.h"

#include <QHash>
#include <QList>

class AppCardGrid;
class ListEmptyStates;
class QLineEdit;
template <typename T>
class AppDataList;

// The module "Marcas": the brand list with each one's product count;
// renaming a brand onto another merges the two.
class BrandsPage : public NamedListPage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Marcas");
    // More brands than this and the list gets a search field.
    static constexpr int kSearchAbove = 8;
    // What one load reads: the list and each brand's product count, the
    // products with a brand and those whose brand is on no entry of the list.
    struct Loaded : NamedListLoaded<Brand> {
        qint64 withBrand = 0;
        qint64 unlisted = 0;
    };
    static Loaded read(AppDb& db);

    explicit BrandsPage(QWidget* parent = nullptr);

    void load() override;
    void create();
    // Renames the brand; onto the name of another one, the two merge.
    void rename(const Brand& brand);
    // Takes the brand off the list after asking; its products keep the text.
    void remove(const Brand& brand);

    // The brands whose name holds the search text, in list order.
    QList<Brand> visibleBrands() const;
    qint64 countOf(const QString& name) const { return loaded_.counts.value(name); }

    AppCardGrid* tiles() const { return tiles_; }
    AppDataList<Brand>* list() const { return list_; }
    QLineEdit* search() const { return search_; }
    QWidget* noBrands() const;
    QWidget* noMatches() const { return noMatches_; }

private:
    QWidget* buildSearch();
    QWidget* buildList();
    void take(Loaded loaded);
    void rebuildTiles();
    void showList();
    void rebuildNoMatches(const QString& searched);

    Loaded loaded_;

    AppCardGrid* tiles_ = nullptr;
    QLineEdit* search_ = nullptr;
    QWidget* searchBox_ = nullptr;
    AppDataList<Brand>* list_ = nullptr;
    QWidget* noMatches_ = nullptr;
    ListEmptyStates* emptyStates_ = nullptr;
};
