#pragma once

#include "data/models/product.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The counter's products in catalogue order (category, name, id, compared as
// SQLite's BINARY collation compares them), with each one's place by id and
// the lower-cased names and codes the search runs over.
class CounterProducts {
public:
    // A list read in catalogue order.
    void assign(QList<Product> products);
    // Puts the fresh products in (a known id replaced, a new one added) and
    // takes the gone ids out, keeping the catalogue order.
    void update(const QList<Product>& fresh, const QSet<qint64>& gone);

    const QList<Product>& list() const { return products_; }
    qsizetype size() const { return products_.size(); }
    const Product& at(int index) const { return products_.at(index); }
    // The product with that id, or none.
    const Product* byId(qint64 id) const;

    // The indexes of the products whose lower-cased name or code holds
    // `query` (lower-cased, in UTF-8, not empty), in order.
    QList<int> matching(QByteArrayView query) const;
    // Whether product i's lower-cased name or code holds `query` (UTF-8).
    bool matches(int index, QByteArrayView query) const;

    // Whether `a` comes before `b` in catalogue order.
    static bool before(const Product& a, const Product& b);
    // Whether text `a` comes before `b` as SQLite's BINARY collation orders them.
    static bool textBefore(const QString& a, const QString& b);

private:
    static constexpr char kSearchSeparator = '\n';

    // The place by id and the search text, for the list as it stands.
    void index();
    QByteArrayView searchTextOf(int index) const;

    QList<Product> products_;
    QHash<qint64, int> indexById_;
    // Every product's name and code lower-cased and laid end to end in UTF-8
    // (half the room of UTF-16 for a Spanish catalogue), each followed by the
    // separator; product i starts at byte searchStarts_[i].
    QByteArray searchText_;
    QList<qsizetype> searchStarts_;
};
