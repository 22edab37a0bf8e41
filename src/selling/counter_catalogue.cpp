/*
 * Keeps the counter's catalogue in memory and answers what the grid shows from it. Data comes in
 * whole through Contents::read and assign, or in part through readChanges and the other assign, or
 * through showReread; the reading steps leave the catalogue untouched, so they can run apart from
 * the taking in. Each way in ends by emptying the remembered searches, which hold indexes into the
 * product list, and by working out servings and ingredients again. Units are the exception: they
 * are read one product at a time, when asked for.
 */
#include "selling/counter_catalogue.h"

#include "core/recipe.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_change_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_unit_repository.h"

#include <algorithm>
#include <utility>

namespace {

// The ids asked for that a read did not bring back: products deleted meanwhile.
QSet<qint64> goneAmong(const QList<qint64>& asked, const QList<Product>& found) {
    QSet<qint64> gone(asked.cbegin(), asked.cend());
    for (const Product& product : found)
        gone.remove(product.id.value_or(0));
    return gone;
}

}  // namespace

CounterCatalogue::Contents CounterCatalogue::Contents::read(AppExec& exec) {
    Contents contents;
    // Before the products: a write made while they are read is read again next time.
    contents.changeSeq = ProductChangeRepository(&exec).latest();
    // Indexed here, off the UI thread when the read is a job.
    contents.products.assign(CounterProductRepository(&exec).all());
    ProductRepository products(&exec);
    contents.categories = products.categories();
    contents.categoryIcons = CategoryRepository(&exec).iconsByName();
    contents.idsWithVariants = products.idsWithVariants();
    contents.idsWithUnits = ProductUnitRepository(&exec).idsWithUnits();
    contents.recipes = RecipeRepository(&exec).partsByCombo();
    return contents;
}

CounterCatalogue::CounterCatalogue(QObject* parent) : QObject(parent) {}

// The search, the category and the chosen units outlive a new load. A chosen unit that no longer
// exists does no harm, as chosenUnitOf looks it up among the units read again.
void CounterCatalogue::assign(Contents contents) {
    contents_ = std::move(contents);
    units_.clear();
    visibleBySearch_.clear();
    resolveRecipes();
}

void CounterCatalogue::rereadWithParts(const QList<qint64>& ids, AppExec& exec) {
    // The read may bring back parts that are not in `ids`; they are updated too, but only an id
    // that was asked for can count as gone.
    showReread(ids, CounterProductRepository(&exec).withParts(ids));
}

// Recipes, units and the change log position stay as they were, so the next readChanges still
// starts from the old position. The products go in before resolveRecipes, which reads their stock,
// and `changed` goes out last, when visible() can answer afresh.
void CounterCatalogue::showReread(const QList<qint64>& ids, const QList<Product>& fresh) {
    contents_.products.update(fresh, goneAmong(ids, fresh));
    addCategoriesOf(fresh);
    visibleBySearch_.clear();
    resolveRecipes();
    Q_EMIT changed();
}

std::optional<CounterCatalogue::Changes> CounterCatalogue::readChanges(AppExec& exec) const {
    if (!contents_.changeSeq)
        return std::nullopt;
    const ProductChangeRepository::Since log =
        ProductChangeRepository(&exec).since(*contents_.changeSeq);
    if (log.latest < *contents_.changeSeq || log.productIds.size() > kMostNarrowChanges)
        return std::nullopt;
    Changes changes;
    changes.changeSeq = log.latest;
    changes.ids = log.productIds;
    if (!changes.ids.isEmpty()) {
        changes.fresh = CounterProductRepository(&exec).flagged(changes.ids);
        // A combo whose line used a product that is gone or lost its code is
        // found by what it used as last read.
        const QList<qint64> combos =
            combosUsing(QSet<qint64>(changes.ids.cbegin(), changes.ids.cend()));
        changes.recipes = RecipeRepository(&exec).partsTouching(changes.ids, combos);
        // The written products are listed along with the combos found, since any of them may be a
        // combo whose own lines changed.
        changes.recipesRead = QSet<qint64>(changes.ids.cbegin(), changes.ids.cend());
        changes.recipesRead.unite(QSet<qint64>(combos.cbegin(), combos.cend()));
    }
    // Read even when no product was written, because the ids of the log speak only of products.
    changes.categoryIcons = CategoryRepository(&exec).iconsByName();
    return changes;
}

void CounterCatalogue::assign(const Changes& changes) {
    const QSet<qint64> gone = goneAmong(changes.ids, changes.fresh.products);
    contents_.products.update(changes.fresh.products, gone);
    addCategoriesOf(changes.fresh.products);
    // The marks of every written product are taken off first and put back from the fresh read, so
    // a product that lost its last unit or variant ends up without one. The unions alone could
    // only add.
    for (const qint64 id : changes.ids) {
        units_.remove(id);
        contents_.idsWithUnits.remove(id);
        contents_.idsWithVariants.remove(id);
    }
    contents_.idsWithUnits.unite(changes.fresh.withUnits);
    contents_.idsWithVariants.unite(changes.fresh.withVariants);
    for (const qint64 id : gone)
        chosenUnit_.remove(id);
    // Removed before the insert below: a combo read again without lines is missing from `recipes`
    // and would otherwise keep its old ones.
    for (const qint64 combo : changes.recipesRead)
        contents_.recipes.remove(combo);
    for (auto it = changes.recipes.cbegin(); it != changes.recipes.cend(); ++it)
        contents_.recipes.insert(it.key(), it.value());
    contents_.categoryIcons = changes.categoryIcons;
    contents_.changeSeq = changes.changeSeq;
    visibleBySearch_.clear();
    resolveRecipes();
}

QList<qint64> CounterCatalogue::combosUsing(const QSet<qint64>& ids) const {
    QList<qint64> combos;
    for (auto it = contents_.recipes.cbegin(); it != contents_.recipes.cend(); ++it) {
        const bool uses = std::any_of(it->cbegin(), it->cend(), [&ids](const RecipePart& part) {
            return part.productId && ids.contains(*part.productId);
        });
        if (uses)
            combos.append(it.key());
    }
    return combos;
}

void CounterCatalogue::resolveRecipes() {
    servings_.clear();
    ingredientIds_.clear();
    for (auto it = contents_.recipes.cbegin(); it != contents_.recipes.cend(); ++it) {
        QList<RecipeLine> lines;
        for (const RecipePart& part : *it) {
            // A part with no product, or whose product is not in the list, counts as stock 0
            // instead of being left out of the servings.
            const Product* product =
                part.productId ? contents_.products.byId(*part.productId) : nullptr;
            if (part.productId)
                ingredientIds_.insert(*part.productId);
            lines.append({part.qty, 0, product ? product->stock : 0, QString()});
        }
        if (const std::optional<qint64> n = servingsAvailable(lines))
            servings_.insert(it.key(), *n);
    }
}

// The binary search needs the categories to be already sorted by textBefore, and inserting at the
// place found keeps them so. A category left without products stays in the list; visibleCategories
// passes over it.
void CounterCatalogue::addCategoriesOf(const QList<Product>& products) {
    for (const Product& product : products) {
        const auto place =
            std::lower_bound(contents_.categories.begin(), contents_.categories.end(),
                             product.category, CounterProducts::textBefore);
        if (place == contents_.categories.end() || *place != product.category)
            contents_.categories.insert(place, product.category);
    }
}

// Neither empties the remembered results, which are kept per text, nor emits `changed`; the caller
// has to refresh the grid itself.
void CounterCatalogue::setSearch(const QString& text) {
    search_ = text;
}

void CounterCatalogue::setCategory(const std::optional<QString>& category) {
    category_ = category;
    // The remembered results belong to the old category, so they go before `changed` makes anyone
    // ask for visible().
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

std::optional<ProductUnit> CounterCatalogue::chosenUnitOf(const Product& product, AppExec& exec) {
    if (!product.id || !chosenUnit_.contains(*product.id))
        return std::nullopt;
    const qint64 unitId = chosenUnit_.value(*product.id);
    for (const ProductUnit& unit : unitsOf(*product.id, exec))
        if (unit.id == unitId)
            return unit;
    return std::nullopt;
}

// Products without units are answered without a read. A remembered list lasts until either assign
// drops it.
QList<ProductUnit> CounterCatalogue::unitsOf(qint64 productId, AppExec& exec) {
    if (!contents_.idsWithUnits.contains(productId))
        return {};
    const auto known = units_.constFind(productId);
    if (known != units_.cend())
        return *known;
    const QList<ProductUnit> units = ProductUnitRepository(&exec).of(productId);
    units_.insert(productId, units);
    return units;
}

bool CounterCatalogue::isIngredientOnly(const Product& product) const {
    // A priced product stays on the grid even when a recipe uses it, and so does one priced 0 that
    // no recipe uses.
    if (product.price > 0)
        return false;
    return product.id && ingredientIds_.contains(*product.id);
}

QList<int> CounterCatalogue::visible() const {
    // Trimmed and lowered so that " Pan" and "pan" share one remembered result.
    const QString query = search_.trimmed().toLower();
    const auto known = visibleBySearch_.constFind(query);
    if (known != visibleBySearch_.cend())
        return *known;
    const auto shows = [this](int i) {
        const Product& product = contents_.products.at(i);
        return (!category_ || product.category == *category_) && !isIngredientOnly(product);
    };
    const QByteArray needle = query.toUtf8();
    QList<int> shown;
    if (const QList<int>* narrower = closestSearchInside(query)) {
        for (const int i : *narrower)
            if (contents_.products.matches(i, needle) && shows(i))
                shown.append(i);
    } else if (query.isEmpty()) {
        for (int i = 0; i < contents_.products.size(); ++i)
            if (shows(i))
                shown.append(i);
    } else {
        for (const int i : contents_.products.matching(needle))
            if (shows(i))
                shown.append(i);
    }
    // Done only now because `narrower` points into this hash, and clearing or inserting would
    // leave it dangling. A full memory is emptied whole; the next searches fill it again.
    if (visibleBySearch_.size() >= kRememberedSearches)
        visibleBySearch_.clear();
    visibleBySearch_.insert(query, shown);
    return shown;
}

const QList<int>* CounterCatalogue::closestSearchInside(const QString& query) const {
    // Every product whose name or code holds `query` also holds any part of it.
    const QList<int>* best = nullptr;
    for (auto it = visibleBySearch_.cbegin(); it != visibleBySearch_.cend(); ++it) {
        // Any part counts, not just the beginning. With "ca" remembered with 40 products and "caf"
        // with 6, the query "cafe" looks among the 6.
        if (!query.contains(it.key()))
            continue;
        if (!best || it->size() < best->size())
            best = &*it;
    }
    return best;
}

QStringList CounterCatalogue::visibleCategories() const {
    QSet<QString> used;
    for (const Product& product : contents_.products.list()) {
        if (!isIngredientOnly(product))
            used.insert(product.category);
    }
    // The set has no order, so the result is built by walking the sorted categories. Search and
    // chosen category play no part, so the list stays the same while someone types.
    QStringList shown;
    for (const QString& category : contents_.categories) {
        if (used.contains(category))
            shown.append(category);
    }
    return shown;
}
