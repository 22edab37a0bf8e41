#pragma once

#include "core/promotion.h"
#include "ui/shared/dialogs/picker_product.h"

#include <QHash>
#include <QList>

#include <optional>

// What a combo promotion's package holds while it is edited: products and
// how many of each, in the order they were added, and the products read for
// showing them. Nothing here reads the database.
class PromotionComboContents {
public:
    struct Entry {
        qint64 productId = 0;
        double qty = 1;
    };

    const QList<Entry>& entries() const { return entries_; }
    bool contains(qint64 productId) const;
    // The product shown for an entry; none when it was deleted (or not read yet).
    std::optional<PickerProduct> product(qint64 productId) const;

    // A stored set, added after what is there (entries already present stay).
    void addStored(const ComboSet& stored);
    // Products read for the entries, by id.
    void know(const QList<PickerProduct>& products);
    // A new entry of quantity 1; a product already there is left as it is.
    void add(const PickerProduct& product);
    void raise(qint64 productId);
    // Never below 1.
    void lower(qint64 productId);
    void remove(qint64 productId);

    // The products at their price times their quantity; deleted ones add nothing.
    double looseTotal() const;
    // What the repository stores.
    ComboSet items() const;

private:
    QList<Entry> entries_;
    QHash<qint64, PickerProduct> products_;
};
