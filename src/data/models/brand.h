#pragma once

#include "data/models/named_entry.h"
#include "db/row.h"

// One entry of the brand list.
struct Brand : NamedEntry {
    static Brand fromMap(const Row& row);

    bool operator==(const Brand& other) const = default;
};
