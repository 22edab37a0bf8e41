#pragma once

#include "data/models/named_entry.h"
#include "db/row.h"

#include <QString>

// One entry of the category list, with its icon key (empty: the default icon).
struct Category : NamedEntry {
    QString icon;

    static Category fromMap(const Row& row);

    bool operator==(const Category& other) const = default;
};
