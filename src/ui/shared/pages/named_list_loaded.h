#pragma once

#include <QHash>
#include <QList>
#include <QString>

class AppDb;

// What one read of a named list brings: its entries in list order and how
// many products carry each name.
template <typename Entry>
struct NamedListLoaded {
    QList<Entry> entries;
    QHash<QString, qint64> counts;

    // Both from the list's repository, through its `all()` and `countsByName()`.
    template <typename Repository>
    static NamedListLoaded read(AppDb& db) {
        const Repository repository(&db);
        return {repository.all(), repository.countsByName()};
    }
};
