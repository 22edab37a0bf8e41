#pragma once

#include "data/models/product.h"

#include <QList>
#include <QString>
#include <QStringList>

// The catalogue's search held in memory: finds exactly the products that
// `ProductRepository::all` finds for a text, in the order of the list it was
// built from, without a trip to the database.
class ProductTextIndex {
public:
    // The search terms of a text: lower-cased, split at commas, trimmed, the
    // empty ones dropped.
    static QStringList termsOf(const QString& query);

    // Indexes `products`, which the caller keeps unchanged while it searches.
    void assign(const QList<Product>& products);
    // The positions of the products whose name, code, brand, quick code or
    // location holds any term of `query` (capitals A to Z read as small
    // letters, as the database compares them); every position when the text
    // holds no term.
    QList<int> matching(const QString& query) const;

private:
    // Cannot be typed into a search field, so no hit spans two texts.
    static constexpr QChar kSeparator = u'\0';

    int productAt(qsizetype position) const;

    // Each product's searched texts, capitals A to Z made small, laid end to
    // end and each followed by the separator; product i starts at starts_[i].
    QString text_;
    QList<qsizetype> starts_;
};
