#include "data/models/expense.h"

#include "data/models/record_columns.h"

namespace {

const RecordColumns<Expense>& columns() {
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

}  // namespace

Expense Expense::fromMap(const Row& row) {
    return columns().read(row);
}

Row Expense::toMap() const {
    return columns().write(*this);
}
