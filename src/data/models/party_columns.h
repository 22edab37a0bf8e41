#pragma once

#include "data/models/record_columns.h"

#include <QList>

// The columns a customer and a supplier start with: their id, who they are
// and how to reach them. A record that has them (`id`, `name`, `company`,
// `phone`, `rtn`, `address`) heads its column table with them.
class PartyColumns {
public:
    // The id is written only when it is set; the name must be there.
    template <typename Party>
    static QList<RecordColumn<Party>> head() {
        return {
            {"id", &Party::id, ColumnRule::whenSet},
            {"name", &Party::name, ColumnRule::required},
            {"company", &Party::company},
            {"phone", &Party::phone},
            {"rtn", &Party::rtn},
            {"address", &Party::address},
        };
    }
};
