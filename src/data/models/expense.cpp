/*
 * Ties an expense's members to the columns of its row in one table, which serves both reading and
 * writing.
 */
#include "data/models/expense.h"

#include "data/models/record_columns.h"

const RecordColumns<Expense>& Expense::columns() {
    // Only the date is required. The cash movement id is optional, so an expense can stand without
    // one.
    static const RecordColumns<Expense> table{
        {"id", &Expense::id, ColumnRule::whenSet},
        {"date", &Expense::date, ColumnRule::required},
        {"category", &Expense::category},
        {"description", &Expense::description},
        {"amount", &Expense::amount},
        {"method", &Expense::method},
        {"supplier_name", &Expense::supplierName},
        {"reference", &Expense::reference},
        {"note", &Expense::note},
        {"cash_movement_id", &Expense::cashMovementId},
        {"user_name", &Expense::userName},
    };
    return table;
}
