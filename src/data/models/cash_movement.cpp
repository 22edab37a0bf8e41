/*
 * Ties the members of a cash movement to the columns of its row in one table, which the inherited
 * fromMap reads by and toMap writes by.
 */
#include "data/models/cash_movement.h"

#include "data/models/record_columns.h"

const RecordColumns<CashMovement>& CashMovement::columns() {
    // Built on the first call and shared by the later ones.
    static const RecordColumns<CashMovement> table{
        {"id", &CashMovement::id, ColumnRule::whenSet},
        {"register_id", &CashMovement::registerId},
        {"date", &CashMovement::date, ColumnRule::required},
        {"type", &CashMovement::type},
        {"category", &CashMovement::category},
        {"method", &CashMovement::method},
        {"amount", &CashMovement::amount},
        {"note", &CashMovement::note},
        {"user_id", &CashMovement::userId},
        {"refunded_sale", &CashMovement::refundedSale, ColumnRule::readOnly},
    };
    return table;
}
