#pragma once

#include "data/models/named_entry.h"
#include "db/row.h"

#include <QString>

// One unit of measure, with the short form printed on tickets.
struct Unit : NamedEntry {
    QString abbr;

    static Unit fromMap(const Row& row);

    bool operator==(const Unit& other) const = default;
};
