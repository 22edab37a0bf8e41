/*
 * Maps a customer to and from its row through one column table private to this source, used by
 * both fromMap and toMap.
 */
#include "data/models/customer.h"

#include "data/models/party_columns.h"

namespace {

const RecordColumns<Customer>& columns() {
    // The shared party columns come first, followed by those added for customers.
    static const RecordColumns<Customer> table{
        PartyColumns::head<Customer>(),
        {
            {"is_default", &Customer::isDefault},
            {"points", &Customer::points, ColumnRule::readOnly},
            {"price_level", &Customer::priceLevel},
            {"credit_days", &Customer::creditDays},
        },
    };
    return table;
}

}  // namespace

Customer Customer::fromMap(const Row& row) {
    return columns().read(row);
}

Row Customer::toMap() const {
    return columns().write(*this);
}
