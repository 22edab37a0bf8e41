/*
 * Reads the products once and builds an id index and a search over that same list, so byId finds a
 * product without scanning it.
 */
#include "ui/stock_history/stock_catalogue.h"

#include "data/catalogue/product_repository.h"

const Product* StockCatalogue::byId(qint64 id) const {
    const auto found = positionOfId.constFind(id);
    // Points into `products`, so the pointer is good only until that list is changed or replaced.
    return found == positionOfId.cend() ? nullptr : &products.at(*found);
}

StockCatalogue StockCatalogue::read(AppExec& exec) {
    StockCatalogue catalogue;
    catalogue.products = ProductRepository(&exec).all();
    QList<PickerProduct> searchable;
    searchable.reserve(catalogue.products.size());
    catalogue.positionOfId.reserve(catalogue.products.size());
    for (qsizetype i = 0; i < catalogue.products.size(); ++i) {
        const Product& product = catalogue.products.at(i);
        searchable << PickerProduct::of(product);
        // A product without an id stays in the list and the search, but byId cannot find it.
        if (product.id)
            catalogue.positionOfId.insert(*product.id, i);
    }
    catalogue.search = productLookupFromList(std::move(searchable), kMostMatches);
    return catalogue;
}
