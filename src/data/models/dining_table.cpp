#include "data/models/dining_table.h"

#include "data/models/record_columns.h"

namespace {

const RecordColumns<DiningTable>& columns() {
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

}  // namespace

DiningTable DiningTable::fromMap(const Row& row) {
    return columns().read(row);
}

Row DiningTable::toMap() const {
    return columns().write(*this);
}
