/*
 * Declares in one table how a return maps to its row: the document header's columns first, taken
 * as required, then the return's own. The table is built on the first call and shared afterwards.
 */
#include "data/models/sale_return.h"

#include "data/models/record_columns.h"

const RecordColumns<SaleReturn>& SaleReturn::columns() {
    static const RecordColumns<SaleReturn> table{
        DocumentHeader::headColumns<SaleReturn>(ColumnRule::required),
        {
            {"sale_id", &SaleReturn::saleId},
            {"sale_ref", &SaleReturn::saleRef},
            {"user_id", &SaleReturn::userId},
            {"total", &SaleReturn::total},
            {"reason", &SaleReturn::reason},
            {"refund_method", &SaleReturn::refundMethod},
            {"cai_number", &SaleReturn::caiNumber},
        },
    };
    return table;
}
