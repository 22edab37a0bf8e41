/*
 * Ties the columns of a serial's row to its members in a table built on the first call.
 */
#include "data/models/serial.h"

#include "data/models/record_columns.h"

const RecordColumns<Serial>& Serial::columns() {
    // The first four entries carry a check instead of a member, so the struct has nowhere to keep
    // their values.
    static const RecordColumns<Serial> table{
        {"code", ColumnCheck::textOrNull},
        {"cost", ColumnCheck::numberOrNull},
        {"purchase_id", ColumnCheck::numberOrNull},
        {"sale_id", ColumnCheck::numberOrNull},
        {"id", &Serial::id},
        {"product_id", &Serial::productId},
        {"serial", &Serial::serial},
        {"status", &Serial::status},
        {"purchase_ref", &Serial::purchaseRef},
        {"sale_ref", &Serial::saleRef},
        {"customer", &Serial::customer},
        {"note", &Serial::note},
        {"created_at", &Serial::createdAt},
        {"sold_at", &Serial::soldAt},
    };
    return table;
}
