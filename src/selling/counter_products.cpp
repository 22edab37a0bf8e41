#include "selling/counter_products.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// UTF-16 units moved so that comparing them orders by code point, as
// comparing UTF-8 bytes does: a surrogate (a character beyond U+FFFF) goes
// above every other unit.
int codePointRank(char16_t unit) {
    if (unit >= 0xE000)
        return unit - 0x800;
    if (unit >= 0xD800)
        return unit + 0x2000;
    return unit;
}

int compareBinary(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        if (x != y)
            return codePointRank(x) < codePointRank(y) ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// What places a product in the list and in the search text.
bool keepsItsPlace(const Product& stored, const Product& fresh) {
    return stored.category == fresh.category && stored.name == fresh.name &&
           stored.code == fresh.code;
}

}  // namespace

bool CounterProducts::textBefore(const QString& a, const QString& b) {
    return compareBinary(a, b) < 0;
}

bool CounterProducts::before(const Product& a, const Product& b) {
    if (const int byCategory = compareBinary(a.category, b.category))
        return byCategory < 0;
    if (const int byName = compareBinary(a.name, b.name))
        return byName < 0;
    return a.id.value_or(0) < b.id.value_or(0);
}

void CounterProducts::assign(QList<Product> products) {
    products_ = std::move(products);
    index();
}

void CounterProducts::update(const QList<Product>& fresh, const QSet<qint64>& gone) {
    QSet<qint64> leaving;
    for (const qint64 id : gone)
        if (indexById_.contains(id))
            leaving.insert(id);
    QList<Product> moving;
    for (const Product& product : fresh) {
        const auto found = indexById_.constFind(product.id.value_or(0));
        if (found != indexById_.cend() && keepsItsPlace(products_.at(*found), product)) {
            products_[*found] = product;
            continue;
        }
        if (found != indexById_.cend())
            leaving.insert(*product.id);
        moving.append(product);
    }
    if (leaving.isEmpty() && moving.isEmpty())
        return;
    QList<Product> staying;
    staying.reserve(products_.size());
    for (Product& product : products_)
        if (!leaving.contains(product.id.value_or(0)))
            staying.append(std::move(product));
    std::sort(moving.begin(), moving.end(), before);
    QList<Product> merged;
    merged.reserve(staying.size() + moving.size());
    std::merge(std::make_move_iterator(staying.begin()), std::make_move_iterator(staying.end()),
               moving.cbegin(), moving.cend(), std::back_inserter(merged), before);
    assign(std::move(merged));
}

const Product* CounterProducts::byId(qint64 id) const {
    const auto found = indexById_.constFind(id);
    return found == indexById_.cend() ? nullptr : &products_.at(*found);
}

void CounterProducts::index() {
    indexById_.clear();
    indexById_.reserve(products_.size());
    searchText_.clear();
    searchStarts_.clear();
    searchStarts_.reserve(products_.size() + 1);
    for (int i = 0; i < products_.size(); ++i) {
        const Product& product = products_.at(i);
        if (product.id)
            indexById_.insert(*product.id, i);
        searchStarts_.append(searchText_.size());
        searchText_ += product.name.toLower().toUtf8();
        searchText_ += kSearchSeparator;
        searchText_ += product.code.toLower().toUtf8();
        searchText_ += kSearchSeparator;
    }
    searchStarts_.append(searchText_.size());
}

QByteArrayView CounterProducts::searchTextOf(int index) const {
    return QByteArrayView(searchText_)
        .sliced(searchStarts_.at(index), searchStarts_.at(index + 1) - searchStarts_.at(index));
}

bool CounterProducts::matches(int index, QByteArrayView query) const {
    return searchTextOf(index).contains(query);
}

QList<int> CounterProducts::matching(QByteArrayView query) const {
    // One pass over every name and code laid end to end: after a hit the
    // search goes on from the next product. The separator cannot be typed
    // into the box, so no hit spans two texts; a whole character's bytes
    // only match from a character's first byte.
    QList<int> found;
    qsizetype from = 0;
    while ((from = searchText_.indexOf(query, from)) >= 0) {
        const int i =
            static_cast<int>(std::upper_bound(searchStarts_.cbegin(), searchStarts_.cend(), from) -
                             searchStarts_.cbegin() - 1);
        found.append(i);
        from = searchStarts_.at(i + 1);
    }
    return found;
}
