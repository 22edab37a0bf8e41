/*
 * Turns a row into a line of the book, settling first whether the document is voided, since that
 * decides its amounts and status.
 */
#include "data/models/book_row.h"

#include "core/date_time_text.h"
#include "data/models/row_fields.h"

#include <algorithm>

BookRow BookRow::fromMap(const Row& row) {
    using F = RowFields;
    BookRow b;
    b.voided = !F::text(row, QStringLiteral("voided_at")).isEmpty();
    // Needs b.voided set beforehand. A voided document reads 0 here, while its date, party and
    // reason are still taken from the row.
    const auto amount = [&](const char* column) {
        return b.voided ? 0.0 : F::number(row, QString::fromLatin1(column));
    };
    b.total = amount("total");
    b.tax = amount("tax");
    b.exempt = amount("exempt");
    b.discount = amount("discount");
    b.paid = amount("paid");
    // Only the base is kept from going negative: -0.01 reads as 0.
    b.taxed = b.voided ? 0.0 : std::max(0.0, F::number(row, QStringLiteral("taxed")));
    b.date = DateTimeText::parseIsoLocal(F::text(row, QStringLiteral("date")));
    const QString fiscal = F::text(row, QStringLiteral("cai_number"));
    b.reference = fiscal.isEmpty() ? F::text(row, QStringLiteral("reference")) : fiscal;
    b.party = F::text(row, QStringLiteral("party"));
    b.rtn = F::text(row, QStringLiteral("rtn"));
    // A document without a status counts as paid.
    b.status = b.voided ? kVoided : F::text(row, QStringLiteral("status"), QStringLiteral("paid"));
    b.voidReason = F::text(row, QStringLiteral("void_reason"));
    return b;
}
