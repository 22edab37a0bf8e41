#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// One entry of the brand list.
struct Brand {
    std::optional<qint64> id;
    QString name;

    static Brand fromMap(const Row& row);

    bool operator==(const Brand& other) const = default;
};
