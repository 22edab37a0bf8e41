#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// A table of the dining room, one row of `dining_tables`. Tables are archived,
// never deleted.
struct DiningTable {
    std::optional<qint64> id;
    QString name;
    QString zone;  // empty for none
    int seats = 4;
    int sort = 0;  // position on the floor
    bool active = true;

    static DiningTable fromMap(const Row& row);
    // The id only when there is one.
    Row toMap() const;
};
