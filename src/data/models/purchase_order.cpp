/*
 * Maps a purchase order to its row through one column table. The shared document columns are
 * required, while the order's own are lenient: a row without `total` or `status` reads as 0 and
 * open.
 */
#include "data/models/purchase_order.h"

#include "data/models/record_columns.h"

const RecordColumns<PurchaseOrder>& PurchaseOrder::columns() {
    static const RecordColumns<PurchaseOrder> table{
        DocumentHeader::headColumns<PurchaseOrder>(ColumnRule::required),
        {
            {"supplier_id", &PurchaseOrder::supplierId},
            {"supplier_name", &PurchaseOrder::supplierName},
            {"total", &PurchaseOrder::total},
            {"status", &PurchaseOrder::status},
            {"expected_date", &PurchaseOrder::expectedDate},
            {"note", &PurchaseOrder::note},
            {"user_id", &PurchaseOrder::userId},
            {"purchase_id", &PurchaseOrder::purchaseId},
        },
    };
    return table;
}
