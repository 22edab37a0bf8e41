/*
 * Turns catalogue products into the reduced form the pickers read and builds the lookups that
 * search them. Each factory returns a closure that owns what it needs, so it can be called long
 * after the factory has returned. One searches texts prepared in memory, two ask the repository on
 * each call, and one wraps another lookup to record its answers.
 */
#include "ui/shared/dialogs/picker_product.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_text_index.h"

#include <QStringList>

// The values are matched to the fields by position, so they must follow the struct's order:
// swapping price and cost would still compile. A product without an id gets 0.
PickerProduct PickerProduct::of(const Product& product) {
    return {product.id.value_or(0), product.code,    product.name,  product.unit,
            product.price,          product.cost,    product.stock, product.brand,
            product.quickCode,      product.category, product.exempt};
}

ProductLookup productLookupFromList(QList<PickerProduct> products, int limit) {
    // Lowered once here rather than at every keystroke: a large catalogue
    // would otherwise build all its texts again for each letter.
    QStringList haystacks;
    haystacks.reserve(products.size());
    for (const PickerProduct& product : products)
        haystacks << QStringList{product.name, product.code, product.brand, product.quickCode,
                                 product.category}
                         .join(QLatin1Char(' '))
                         .toLower();
    // Both lists move into the closure and stay parallel: text `i` belongs to product `i`.
    return [products = std::move(products), haystacks = std::move(haystacks),
            limit](const QString& query) {
        const QStringList terms = ProductTextIndex::termsOf(query);
        QList<PickerProduct> found;
        // Stops as soon as `limit` products are found, so the rest of a long list isn't scanned.
        for (qsizetype i = 0; i < products.size() && found.size() < limit; ++i) {
            const QString& haystack = haystacks.at(i);
            const bool matches =
                terms.isEmpty() || std::any_of(terms.cbegin(), terms.cend(), [&](const QString& t) {
                    return haystack.contains(t);
                });
            if (matches)
                found << products.at(i);
        }
        return found;
    };
}

namespace {

QList<PickerProduct> pickerProductsOf(const QList<Product>& products) {
    QList<PickerProduct> found;
    for (const Product& product : products)
        found << PickerProduct::of(product);
    return found;
}

}  // namespace

ProductLookup productLookupFromRepository(int limit) {
    return [limit](const QString& query) {
        return pickerProductsOf(ProductRepository().firstMatching(query, limit));
    };
}

// The caller shares `shown` with the closure. Entries pile up over the searches, and a code found
// again replaces its earlier entry.
ProductLookup rememberingShown(ProductLookup lookup,
                               std::shared_ptr<QHash<QString, PickerProduct>> shown) {
    return [lookup = std::move(lookup), shown = std::move(shown)](const QString& query) {
        const QList<PickerProduct> found = lookup(query);
        for (const PickerProduct& product : found)
            shown->insert(product.code, product);
        return found;
    };
}

ProductLookup componentLookupFromRepository(const QString& exceptCode, int limit) {
    return [exceptCode, limit](const QString& query) {
        return pickerProductsOf(ProductRepository().firstComponents(query, exceptCode, limit));
    };
}
