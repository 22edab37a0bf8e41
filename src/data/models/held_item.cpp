/*
 * Reads a held line from its row and turns it into a line of a sale.
 */
#include "data/models/held_item.h"

#include "data/models/row_fields.h"

HeldItem HeldItem::fromMap(const Row& row) {
    using F = RowFields;
    HeldItem i;
    i.readDiscounted(row, F::Take::lenient);
    i.id = F::optionalId(row, QStringLiteral("id"));
    i.note = F::text(row, QStringLiteral("note"));
    i.unitId = F::optionalId(row, QStringLiteral("unit_id"));
    return i;
}

SaleItem HeldItem::toSaleItem() const {
    SaleItem item;
    // Copies just the shared base part; the held line's id, note and unitId stay behind.
    static_cast<DiscountedLine&>(item) = *this;
    return item;
}
