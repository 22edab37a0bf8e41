#include "selling/counter_catalogue.h"

#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/catalogue/recipe_repository.h"

#include <algorithm>
#include <utility>

CounterCatalogue::Contents CounterCatalogue::Contents::read(AppExec& exec) {
    ProductRepository products(&exec);
    ProductUnitRepository units(&exec);
    RecipeRepository recipes(&exec);
    Contents contents;
    contents.products = products.all();
    contents.categories = products.categories();
    contents.categoryIcons = CategoryRepository(&exec).iconsByName();
    contents.idsWithVariants = products.idsWithVariants();
    contents.idsWithUnits = units.idsWithUnits();
    contents.unitsByProduct = units.allByProduct();
    contents.servings = recipes.servingsByProduct();
    contents.ingredientIds = recipes.ingredientIds();
    return contents;
}

CounterCatalogue::CounterCatalogue(QObject* parent) : QObject(parent) {}

void CounterCatalogue::assign(Contents contents) {
    const QList<Product> products = std::move(contents.products);
    contents_ = std::move(contents);
    setProducts(products);
}

void CounterCatalogue::rereadStock() {
    setProducts(ProductRepository().all());
    Q_EMIT changed();
}

void CounterCatalogue::setSearch(const QString& text) {
    search_ = text;
}

void CounterCatalogue::setCategory(const std::optional<QString>& category) {
    category_ = category;
    visibleBySearch_.clear();
    Q_EMIT changed();
}

void CounterCatalogue::setChosenUnit(qint64 productId, std::optional<qint64> unitId) {
    if (unitId)
        chosenUnit_.insert(productId, *unitId);
    else
        chosenUnit_.remove(productId);
    Q_EMIT changed();
}

std::optional<qint64> CounterCatalogue::chosenUnit(qint64 productId) const {
    const auto found = chosenUnit_.constFind(productId);
    if (found == chosenUnit_.cend())
        return std::nullopt;
    return *found;
}

std::optional<ProductUnit> CounterCatalogue::chosenUnitOf(const Product& product) const {
    if (!product.id || !chosenUnit_.contains(*product.id))
        return std::nullopt;
    const qint64 unitId = chosenUnit_.value(*product.id);
    for (const ProductUnit& unit : contents_.unitsByProduct.value(*product.id))
        if (unit.id == unitId)
            return unit;
    return std::nullopt;
}

bool CounterCatalogue::isIngredientOnly(const Product& product) const {
    if (product.price > 0)
        return false;
    return product.id && contents_.ingredientIds.contains(*product.id);
}

void CounterCatalogue::setProducts(const QList<Product>& products) {
    contents_.products = products;
    visibleBySearch_.clear();
    searchText_.clear();
    searchStarts_.clear();
    searchStarts_.reserve(products.size() + 1);
    for (const Product& product : products) {
        searchStarts_.append(searchText_.size());
        searchText_ += product.name.toLower();
        searchText_ += kSearchSeparator;
        searchText_ += product.code.toLower();
        searchText_ += kSearchSeparator;
    }
    searchStarts_.append(searchText_.size());
}

QStringView CounterCatalogue::searchTextOf(int index) const {
    return QStringView(searchText_)
        .mid(searchStarts_.at(index), searchStarts_.at(index + 1) - searchStarts_.at(index));
}

QList<int> CounterCatalogue::visible() const {
    const QString query = search_.trimmed().toLower();
    const auto known = visibleBySearch_.constFind(query);
    if (known != visibleBySearch_.cend())
        return *known;
    const QList<Product>& products = contents_.products;
    const auto shows = [this, &products](int i) {
        const Product& product = products.at(i);
        return (!category_ || product.category == *category_) && !isIngredientOnly(product);
    };
    QList<int> shown;
    if (const QList<int>* narrower = closestSearchInside(query)) {
        for (const int i : *narrower)
            if (searchTextOf(i).contains(query) && shows(i))
                shown.append(i);
    } else if (query.isEmpty()) {
        for (int i = 0; i < products.size(); ++i)
            if (shows(i))
                shown.append(i);
    } else {
        // One pass over every name and code laid end to end: after a hit the
        // search goes on from the next product. The separator cannot be typed
        // into the box, so no hit spans two texts.
        qsizetype from = 0;
        while ((from = searchText_.indexOf(query, from)) >= 0) {
            const int i = static_cast<int>(
                std::upper_bound(searchStarts_.cbegin(), searchStarts_.cend(), from) -
                searchStarts_.cbegin() - 1);
            if (shows(i))
                shown.append(i);
            from = searchStarts_.at(i + 1);
        }
    }
    if (visibleBySearch_.size() >= kRememberedSearches)
        visibleBySearch_.clear();
    visibleBySearch_.insert(query, shown);
    return shown;
}

const QList<int>* CounterCatalogue::closestSearchInside(const QString& query) const {
    // Every product whose name or code holds `query` also holds any part of it.
    const QList<int>* best = nullptr;
    for (auto it = visibleBySearch_.cbegin(); it != visibleBySearch_.cend(); ++it) {
        if (!query.contains(it.key()))
            continue;
        if (!best || it->size() < best->size())
            best = &*it;
    }
    return best;
}

QStringList CounterCatalogue::visibleCategories() const {
    QSet<QString> used;
    for (const Product& product : contents_.products) {
        if (!isIngredientOnly(product))
            used.insert(product.category);
    }
    QStringList shown;
    for (const QString& category : contents_.categories) {
        if (used.contains(category))
            shown.append(category);
    }
    return shown;
}
