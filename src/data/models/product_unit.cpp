/*
 * Maps a presentation to its row, cleaning its texts on the way out.
 */
#include "data/models/product_unit.h"

const RecordColumns<ProductUnit>& ProductUnit::columns() {
    static const RecordColumns<ProductUnit> table{
        {"id", &ProductUnit::id, ColumnRule::readOnly},
        {"product_id", &ProductUnit::productId},
        {"name", &ProductUnit::name},
        {"code", &ProductUnit::code},
        {"factor", &ProductUnit::factor},
        {"price", &ProductUnit::price},
        {"cost", &ProductUnit::cost},
        {"position", &ProductUnit::position},
    };
    return table;
}

Row ProductUnit::toMap() const {
    // Only the copy is trimmed, so the object keeps its text as given; a unit named " Caja " can
    // therefore differ from the same unit read back.
    ProductUnit written = *this;
    written.name = name.trimmed();
    written.code = code.trimmed();
    return columns().write(written);
}
