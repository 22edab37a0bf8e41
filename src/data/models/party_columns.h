#pragma once

#include "data/models/row_fields.h"
#include "db/row.h"

#include <QString>

// The columns a customer and a supplier share: who they are and how to reach
// them. A record that has them (`name`, `company`, `phone`, `rtn`, `address`)
// reads and writes them here and keeps its id and the rest to itself.
class PartyColumns {
public:
    // The name must be there; the others take an empty text.
    template <typename Party>
    static void read(const Row& row, Party& party) {
        using F = RowFields;
        party.name = F::requiredText(row, QStringLiteral("name"));
        party.company = F::text(row, QStringLiteral("company"));
        party.phone = F::text(row, QStringLiteral("phone"));
        party.rtn = F::text(row, QStringLiteral("rtn"));
        party.address = F::text(row, QStringLiteral("address"));
    }

    // Appends name, company, phone, rtn and address to the record's row.
    template <typename Party>
    static void write(const Party& party, Row& row) {
        row.insert(QStringLiteral("name"), party.name);
        row.insert(QStringLiteral("company"), party.company);
        row.insert(QStringLiteral("phone"), party.phone);
        row.insert(QStringLiteral("rtn"), party.rtn);
        row.insert(QStringLiteral("address"), party.address);
    }
};
