#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// One entry of the category list, with its icon key (empty: the default icon).
struct Category {
    std::optional<qint64> id;
    QString name;
    QString icon;

    static Category fromMap(const Row& row);

    bool operator==(const Category& other) const = default;
};
