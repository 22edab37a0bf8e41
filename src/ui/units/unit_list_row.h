#pragma once

#include "data/models/unit.h"

// One row of the units table: the unit, where it stands in the shown list
// (from 1) and how many products use it.
struct UnitListRow {
    int position = 0;
    Unit unit;
    qint64 usage = 0;
};
