/*
 * Reads an unsent order line from its joined row and formats it as text for a kitchen round.
 */
#include "data/models/pending_line.h"

#include "core/text_format.h"
#include "data/models/row_fields.h"

PendingLine PendingLine::fromMap(const Row& row) {
    using F = RowFields;
    PendingLine p;
    p.name = F::text(row, QStringLiteral("name"));
    p.qty = F::number(row, QStringLiteral("qty"));
    p.note = F::text(row, QStringLiteral("note"));
    // The column says what to skip, so its sense is turned around: 0 goes to the kitchen, any
    // other number does not.
    p.toKitchen = F::integer(row, QStringLiteral("skip_kitchen")) == 0;
    return p;
}

QString PendingLine::line() const {
    return formatQuantity(qty) + QStringLiteral("  ") + name;
}
