#include "core/order_catalogue.h"

#include "core/order_text.h"

#include <QStringMatcher>

#include <algorithm>

OrderCatalogue::OrderCatalogue(const QList<OrderProduct>& products) {
    codes_.reserve(products.size() * 2);
    sortedNames_.reserve(products.size());
    starts_.reserve(products.size() + 1);
    for (int i = 0; i < products.size(); ++i) {
        const OrderProduct& product = products.at(i);
        const QString name = normalizedOrderText(product.name);
        starts_.append(joined_.size());
        joined_ += name;
        joined_ += u' ';
        joined_ += normalizedOrderText(product.brand);
        joined_ += u'\n';
        sortedNames_.append({name, i});
    }
    starts_.append(joined_.size());
    // Backwards, so that the first product in list order keeps a shared code.
    for (int i = static_cast<int>(products.size()) - 1; i >= 0; --i) {
        const OrderProduct& product = products.at(i);
        if (!product.quickCode.isEmpty())
            codes_.insert(normalizedOrderText(product.quickCode), i);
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
    for (auto at = firstFrom(prefix); at != sortedNames_.cend() && at->first.startsWith(prefix);
         ++at)
        found.append(at->second);
    std::sort(found.begin(), found.end());
    return found;
}

QStringView OrderCatalogue::textOf(int index) const {
    return QStringView(joined_).mid(starts_.at(index), starts_.at(index + 1) - starts_.at(index));
}

QList<int> OrderCatalogue::holdingAll(const QStringList& words, int limit) const {
    QList<int> found;
    if (words.isEmpty())
        return found;
    // The longest word is the rarest: it is the one looked for in the whole
    // text, the others only in the products it turns up in.
    const QString& scanned =
        *std::max_element(words.cbegin(), words.cend(),
                          [](const QString& a, const QString& b) { return a.size() < b.size(); });
    const QStringMatcher matcher(scanned);
    qsizetype from = 0;
    while (found.size() < limit) {
        const qsizetype hit = matcher.indexIn(joined_, from);
        if (hit < 0)
            break;
        const int index = static_cast<int>(std::upper_bound(starts_.cbegin(), starts_.cend(), hit) -
                                           starts_.cbegin()) -
                          1;
        const QStringView text = textOf(index);
        if (std::all_of(words.cbegin(), words.cend(),
                        [&text](const QString& word) { return text.contains(word); }))
            found.append(index);
        from = starts_.at(index + 1);
    }
    return found;
}
