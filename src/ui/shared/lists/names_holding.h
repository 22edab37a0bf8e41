#pragma once

#include <QList>
#include <QString>

// The items whose `name` holds `searched` (trimmed, in any case), in their
// order; every item for a blank search.
template <typename T>
QList<T> namesHolding(const QList<T>& items, const QString& searched) {
    const QString text = searched.trimmed().toLower();
    if (text.isEmpty())
        return items;
    QList<T> shown;
    for (const T& item : items)
        if (item.name.toLower().contains(text))
            shown.append(item);
    return shown;
}
