#pragma once

#include "data/repository.h"

#include <QList>

#include <optional>

// The log of written products (`product_changes`), kept by triggers on the
// file: a product's row moves to a new, higher seq whenever the product, its
// presentations, its variants or its recipe are written, on any connection.
class ProductChangeRepository : public Repository {
public:
    using Repository::Repository;

    struct Since {
        // Each product written after the seq asked, once, in the order of its last write.
        QList<qint64> productIds;
        // The highest seq of the whole log; below the seq asked when the file
        // was replaced by another (a restored copy) meanwhile.
        qint64 latest = 0;
    };

    // The highest seq, 0 for an empty log; none when the file keeps no log
    // (a principal PC on a version of the program without it).
    std::optional<qint64> latest() const;
    Since since(qint64 seq) const;
};
