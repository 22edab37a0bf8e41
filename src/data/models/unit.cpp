/*
 * Reads a unit's row: the named-entry columns plus `abbr`, through a column table built once.
 */
#include "data/models/unit.h"

Unit Unit::fromMap(const Row& row) {
    static const RecordColumns<Unit> columns =
        NamedEntry::columnsWith<Unit>({{"abbr", &Unit::abbr}});
    return columns.read(row);
}
