#include "ui/shared/dialogs/picker_product.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_text_index.h"

#include <QStringList>

PickerProduct PickerProduct::of(const Product& product) {
    return {product.id.value_or(0), product.code,  product.name,  product.unit,     product.price,
            product.cost,           product.stock, product.brand, product.quickCode,
            product.category};
}

ProductLookup productLookupFromList(QList<PickerProduct> products, int limit) {
    return [products = std::move(products), limit](const QString& query) {
        const QStringList terms = ProductTextIndex::termsOf(query);
        QList<PickerProduct> found;
        for (const PickerProduct& product : products) {
            if (found.size() >= limit)
                break;
            const QString haystack =
                QStringList{product.name, product.code, product.brand, product.quickCode,
                            product.category}
                    .join(QLatin1Char(' '))
                    .toLower();
            const bool matches =
                terms.isEmpty() || std::any_of(terms.cbegin(), terms.cend(), [&](const QString& t) {
                    return haystack.contains(t);
                });
            if (matches)
                found << product;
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

ProductLookup componentLookupFromRepository(const QString& exceptCode, int limit) {
    return [exceptCode, limit](const QString& query) {
        return pickerProductsOf(ProductRepository().firstComponents(query, exceptCode, limit));
    };
}
