#pragma once

#include "data/models/record_columns.h"

#include <QString>

#include <initializer_list>
#include <optional>

// What every entry of a list of names the products carry (a category, a
// brand, a unit) starts with: its id and its name.
struct NamedEntry {
    std::optional<qint64> id;
    QString name;

    bool operator==(const NamedEntry& other) const = default;

    // The column table of an entry of the kind: the id, the name (which must
    // be there), then the entry's `own` columns.
    template <typename Entry>
    static RecordColumns<Entry> columnsWith(std::initializer_list<RecordColumn<Entry>> own = {}) {
        return {{{"id", &NamedEntry::id}, {"name", &NamedEntry::name, ColumnRule::required}}, own};
    }
};
