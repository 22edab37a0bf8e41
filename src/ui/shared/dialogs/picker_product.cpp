#include "ui/shared/dialogs/picker_product.h"

#include <QStringList>

namespace {
QStringList searchTerms(const QString& query) {
    QStringList terms;
    for (const QString& piece : query.toLower().split(QLatin1Char(','))) {
        const QString term = piece.trimmed();
        if (!term.isEmpty())
            terms << term;
    }
    return terms;
}
}  // namespace

ProductLookup productLookupFromList(QList<PickerProduct> products, int limit) {
    return [products = std::move(products), limit](const QString& query) {
        const QStringList terms = searchTerms(query);
        QList<PickerProduct> found;
        for (const PickerProduct& product : products) {
            if (found.size() >= limit)
                break;
            const QString haystack =
                QStringList{product.name, product.code, product.brand, product.quickCode}
                    .join(QLatin1Char(' '))
                    .toLower();
            const bool matches =
                terms.isEmpty() || std::any_of(terms.cbegin(), terms.cend(), [&](const QString& t) {
                    return haystack.contains(t);
                });
            if (matches)
                found << product;
        }
        return found;
    };
}
