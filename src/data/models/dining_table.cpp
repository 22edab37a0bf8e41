/*
 * Ties a dining table's members to its row's columns, for reading and writing alike.
 */
#include "data/models/dining_table.h"

#include "data/models/record_columns.h"

const RecordColumns<DiningTable>& DiningTable::columns() {
    // A table not yet stored has no id, so its written row carries none.
    static const RecordColumns<DiningTable> table{
        {"id", &DiningTable::id, ColumnRule::whenSet},
        {"name", &DiningTable::name},
        {"zone", &DiningTable::zone},
        {"seats", &DiningTable::seats},
        {"sort", &DiningTable::sort},
        {"active", &DiningTable::active},
    };
    return table;
}
