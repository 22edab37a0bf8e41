/*
 * Maps a repair's part to its row through one column table, with the repair's id supplied at write
 * time because the struct does not hold it.
 */
#include "data/models/repair_part.h"

const RecordColumns<RepairPart>& RepairPart::columns() {
    static const RecordColumns<RepairPart> table{
        {"product_id", &RepairPart::productId},
        {"code", &RepairPart::code},
        {"name", &RepairPart::name},
        {"qty", &RepairPart::qty},
        {"cost", &RepairPart::cost},
        {"price", &RepairPart::price},
        {"taken", &RepairPart::taken},
        {"id", &RepairPart::id, ColumnRule::whenSet},
    };
    return table;
}

Row RepairPart::toMap(qint64 repairId) const {
    return columns().write(*this, {{QStringLiteral("repair_id"), repairId}});
}

RepairPart RepairPart::copyWith(bool isTaken) const {
    RepairPart part = *this;
    part.taken = isTaken;
    return part;
}

// Either mark is enough: a part with code "A1" and no product id still counts as stock.
bool RepairPart::fromStock() const {
    return productId.has_value() || !code.isEmpty();
}
