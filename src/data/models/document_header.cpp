/*
 * Reads and writes the id, reference and date that head a document's row.
 */
#include "data/models/document_header.h"

#include "core/date_time_text.h"

void DocumentHeader::readHeader(const Row& row, RowFields::Take take) {
    using F = RowFields;
    id = F::optionalId(row, QStringLiteral("id"));
    // The take mode applies to the reference alone; the date is required in either mode.
    reference = F::text(row, QStringLiteral("reference"), take);
    date = F::requiredMoment(row, QStringLiteral("date"));
}

Row DocumentHeader::headerColumns() const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("reference"), reference);
    row.insert(QStringLiteral("date"), DateTimeText::isoLocal(date));
    return row;
}
