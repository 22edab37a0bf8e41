/*
 * Finds products by substring search in one long string made of all their texts. `assign` builds
 * the string and the table of starts, and `matching` splits the query, looks up each term and
 * turns hits back into list positions through `productAt`. The results are positions in the list
 * last given to `assign`, so a changed list must be assigned again.
 */
#include "data/catalogue/product_text_index.h"

#include <algorithm>
#include <numeric>

namespace {

void appendFolded(QString& into, const QString& text) {
    for (const QChar c : text)
        into += c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

}  // namespace

QStringList ProductTextIndex::termsOf(const QString& query) {
    QStringList terms;
    for (const QString& piece : query.toLower().split(u',')) {
        const QString term = piece.trimmed();
        if (!term.isEmpty())
            terms << term;
    }
    return terms;
}

void ProductTextIndex::assign(const QList<Product>& products) {
    text_.clear();
    starts_.clear();
    starts_.reserve(products.size() + 1);
    for (const Product& product : products) {
        starts_.append(text_.size());
        for (const QString* field : {&product.name, &product.code, &product.brand,
                                     &product.quickCode, &product.location}) {
            appendFolded(text_, *field);
            text_ += kSeparator;
        }
    }
    // One start more than there are products: the end of the text, so starts_[i + 1] exists for
    // the last product too.
    starts_.append(text_.size());
}

// The last start at or before the position. With starts 0, 12, 30, position 12 gives upper_bound
// index 2, so product 1; position 11 gives product 0.
int ProductTextIndex::productAt(qsizetype position) const {
    return static_cast<int>(std::upper_bound(starts_.cbegin(), starts_.cend(), position) -
                            starts_.cbegin() - 1);
}

QList<int> ProductTextIndex::matching(const QString& query) const {
    // -1 before the first `assign`, when there are no starts at all; hence the max with 0 below.
    const int count = static_cast<int>(starts_.size()) - 1;
    const QStringList terms = termsOf(query);
    QList<int> found;
    if (terms.isEmpty()) {
        found.resize(std::max(count, 0));
        std::iota(found.begin(), found.end(), 0);
        return found;
    }
    // One pass over the whole text per term; after a hit the term goes on
    // from the next product.
    QList<bool> hit(std::max(count, 0), false);
    for (const QString& term : terms) {
        qsizetype from = 0;
        while ((from = text_.indexOf(term, from)) >= 0) {
            const int i = productAt(from);
            hit[i] = true;
            // For the last product this is the end of the text, where the next search finds
            // nothing and the loop ends.
            from = starts_.at(i + 1);
        }
    }
    // Collecting from the flags keeps list order and names a product once, however many terms hit
    // it.
    for (int i = 0; i < count; ++i) {
        if (hit.at(i))
            found.append(i);
    }
    return found;
}
