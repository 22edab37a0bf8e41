#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// One unit of measure, with the short form printed on tickets.
struct Unit {
    std::optional<qint64> id;
    QString name;
    QString abbr;

    static Unit fromMap(const Row& row);

    bool operator==(const Unit& other) const = default;
};
