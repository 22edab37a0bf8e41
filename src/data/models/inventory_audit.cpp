/*
 * Maps a stock count to its row through one column table, built on the first call and returned by
 * reference afterwards; only the reference and the start moment are marked as required.
 */
#include "data/models/inventory_audit.h"

#include "data/models/record_columns.h"

const RecordColumns<InventoryAudit>& InventoryAudit::columns() {
    static const RecordColumns<InventoryAudit> table{
        {"id", &InventoryAudit::id},
        {"reference", &InventoryAudit::reference, ColumnRule::required},
        {"name", &InventoryAudit::name},
        {"categories", &InventoryAudit::categories},
        {"started_at", &InventoryAudit::startedAt, ColumnRule::required},
        {"status", &InventoryAudit::status},
        {"user_name", &InventoryAudit::userName},
    };
    return table;
}
