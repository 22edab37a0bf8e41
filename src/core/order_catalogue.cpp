/*
 * Builds several indexes over one product list and answers lookups with positions in that list.
 * The constructor normalises the texts, joins them, and only then indexes their character runs and
 * codes. Word searches pick a short list of candidates from the run index, confirm each against
 * the joined text and remember the answer. Lookups compare text as given, so callers must pass it
 * already normalised.
 */
#include "core/order_catalogue.h"

#include "core/order_text.h"

#include <algorithm>

OrderCatalogue::OrderCatalogue(const QList<OrderProduct>& products) {
    codes_.reserve(products.size() * 2);
    sortedNames_.reserve(products.size());
    starts_.reserve(products.size() + 1);
    for (int i = 0; i < products.size(); ++i) {
        const OrderProduct& product = products.at(i);
        const QString name = normalizedOrderText(product.name);
        // The offset is taken before the text is added, so it marks where this product begins.
        starts_.append(joined_.size());
        joined_ += name;
        joined_ += u' ';
        joined_ += normalizedOrderText(product.brand);
        joined_ += u'\n';
        sortedNames_.append({name, i});
    }
    // A closing offset gives the last product an end too, as textOf reads the entry after its
    // index. The run indexing below depends on it.
    starts_.append(joined_.size());
    for (int i = 0; i < products.size(); ++i)
        indexRuns(i);
    // Backwards, so that the first product in list order keeps a shared code.
    for (int i = static_cast<int>(products.size()) - 1; i >= 0; --i) {
        const OrderProduct& product = products.at(i);
        if (!product.quickCode.isEmpty())
            codes_.insert(normalizedOrderText(product.quickCode), i);
        // Inserting replaces an earlier entry, so going backwards leaves the lowest position in
        // place.
        codes_.insert(normalizedOrderText(product.code), i);
    }
    // By name, then by place in the list: the first of equal names comes first.
    std::sort(sortedNames_.begin(), sortedNames_.end());
}

std::optional<int> OrderCatalogue::byCode(const QString& token) const {
    const auto found = codes_.constFind(token);
    if (found == codes_.cend())
        return std::nullopt;
    return found.value();
}

std::optional<int> OrderCatalogue::byName(const QString& name) const {
    const auto at = firstFrom(name);
    // The search gives the first name not below the wanted one, which may be a different name.
    if (at == sortedNames_.cend() || at->first != name)
        return std::nullopt;
    return at->second;
}

QList<std::pair<QString, int>>::const_iterator OrderCatalogue::firstFrom(const QString& key) const {
    return std::lower_bound(sortedNames_.cbegin(), sortedNames_.cend(), key,
                            [](const std::pair<QString, int>& entry, const QString& wanted) {
                                return entry.first < wanted;
                            });
}

QList<int> OrderCatalogue::withNamePrefix(const QString& prefix) const {
    QList<int> found;
    // Names that share a prefix stand together in sorted order, so the walk can end at the first
    // that lacks it.
    for (auto at = firstFrom(prefix); at != sortedNames_.cend() && at->first.startsWith(prefix);
         ++at)
        found.append(at->second);
    std::sort(found.begin(), found.end());
    return found;
}

QStringView OrderCatalogue::textOf(int index) const {
    return QStringView(joined_).mid(starts_.at(index), starts_.at(index + 1) - starts_.at(index));
}

quint64 OrderCatalogue::runKey(QStringView run) {
    // Three 16-bit units fit side by side in 48 bits, so different runs never share a key. The run
    // must hold at least three characters.
    return (quint64(run[0].unicode()) << 32) | (quint64(run[1].unicode()) << 16) |
           run[2].unicode();
}

void OrderCatalogue::indexRuns(int index) {
    // The final line break is cut off, but runs across the blank between name and brand are
    // indexed, since the text search sees them too.
    const QStringView text = textOf(index).chopped(1);
    for (qsizetype at = 0; at + kRun <= text.size(); ++at) {
        QList<int>& holders = runs_[runKey(text.mid(at, kRun))];
        // Products are indexed in rising order, so looking at the last holder is enough to avoid
        // duplicates: "banana" holds "ana" twice but is listed once.
        if (holders.isEmpty() || holders.constLast() != index)
            holders.append(index);
    }
}

const QList<int>& OrderCatalogue::narrowest(const QStringList& words) const {
    // Static, because the function returns a reference that must outlive the call.
    static const QList<int> none;
    const QList<int>* found = nullptr;
    for (const QString& word : words)
        for (qsizetype at = 0; at + kRun <= word.size(); ++at) {
            const auto holders = runs_.constFind(runKey(QStringView(word).mid(at, kRun)));
            // A run that no product holds rules out its whole word, and with it the search.
            if (holders == runs_.cend())
                return none;
            if (!found || holders->size() < found->size())
                found = &holders.value();
        }
    return found ? *found : none;
}

QList<int> OrderCatalogue::holdingAll(const QStringList& words, int limit) const {
    // Normalised words hold no line break.
    const QString key = QString::number(limit) + u'\n' + words.join(u'\n');
    const auto known = answered_.constFind(key);
    if (known != answered_.cend())
        return known.value();
    return answered_.insert(key, search(words, limit)).value();
}

QList<int> OrderCatalogue::search(const QStringList& words, int limit) const {
    QList<int> found;
    if (words.isEmpty())
        return found;
    const auto holdsAll = [this, &words](int index) {
        const QStringView text = textOf(index);
        return std::all_of(words.cbegin(), words.cend(),
                           [&text](const QString& word) { return text.contains(word); });
    };
    // A word shorter than a run narrows nothing: every product is read.
    const bool shortWord = std::any_of(words.cbegin(), words.cend(),
                                       [](const QString& word) { return word.size() < kRun; });
    if (shortWord) {
        // The offsets hold one entry more than there are products, hence the index + 1.
        for (int index = 0; index + 1 < starts_.size() && found.size() < limit; ++index)
            if (holdsAll(index))
                found.append(index);
        return found;
    }
    for (const int index : narrowest(words)) {
        if (found.size() >= limit)
            break;
        // Holding the run doesn't prove that the product holds the whole word or the other words,
        // so the text is still read.
        if (holdsAll(index))
            found.append(index);
    }
    return found;
}
