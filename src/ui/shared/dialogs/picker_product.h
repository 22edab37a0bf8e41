#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct Product;

// What the pickers read of a catalogue product. The pickers never change it.
struct PickerProduct {
    qint64 id = 0;
    QString code;
    QString name;
    QString unit;
    double price = 0;  // sale price
    double cost = 0;
    double stock = 0;
    QString brand;      // empty when none
    QString quickCode;  // empty when none
    QString category = {};
    bool exempt = false;  // ISV-exempt

    static PickerProduct of(const Product& product);
};

// The products that match a search text, in catalogue order. The catalogue
// plugs its repository in here; `productLookupFromList` serves a loaded list.
using ProductLookup = std::function<QList<PickerProduct>(const QString& query)>;

// Matches the text made of name, code, brand, quick code and category against every
// comma-separated term of the query (any term matches); at most `limit`
// products, the first ones of the list when the query has no terms. The texts
// are prepared when the lookup is made: make it off the UI thread for a large list.
ProductLookup productLookupFromList(QList<PickerProduct> products, int limit = 40);

// Asks the open company's catalogue on every search (`ProductRepository::firstMatching`:
// case and accents ignored, in catalogue order), so a picker never holds the
// whole catalogue; at most `limit` products.
ProductLookup productLookupFromRepository(int limit = 40);

// Passes each search on to `lookup` and keeps what it answered in `shown`,
// by code: what a multiple pick needs of its rows besides code and price.
ProductLookup rememberingShown(ProductLookup lookup,
                               std::shared_ptr<QHash<QString, PickerProduct>> shown);

// The same as `productLookupFromRepository`, offering only what may go into a combo: no combo, and not the
// item whose code is `exceptCode`.
ProductLookup componentLookupFromRepository(const QString& exceptCode, int limit = 40);
