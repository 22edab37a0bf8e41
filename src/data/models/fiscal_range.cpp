#include "data/models/fiscal_range.h"

#include "data/models/row_fields.h"

FiscalRange FiscalRange::fromMap(const Row& row) {
    using F = RowFields;
    FiscalRange r;
    r.id = F::optionalId(row, QStringLiteral("id"));
    r.kind = F::requiredText(row, QStringLiteral("kind"));
    r.name = F::text(row, QStringLiteral("name"));
    r.cai = F::text(row, QStringLiteral("cai"));
    r.establishment = F::text(row, QStringLiteral("establishment"), QStringLiteral("000"));
    r.point = F::text(row, QStringLiteral("point"), QStringLiteral("001"));
    r.docType = F::text(row, QStringLiteral("doc_type"), QStringLiteral("01"));
    r.rangeFrom = F::integer(row, QStringLiteral("range_from"));
    r.rangeTo = F::integer(row, QStringLiteral("range_to"));
    r.nextNumber = F::integer(row, QStringLiteral("next_number"));
    r.limitDate = F::text(row, QStringLiteral("limit_date"));
    return r;
}

Row FiscalRange::toMap() const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("kind"), kind);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("cai"), cai);
    row.insert(QStringLiteral("establishment"), establishment);
    row.insert(QStringLiteral("point"), point);
    row.insert(QStringLiteral("doc_type"), docType);
    row.insert(QStringLiteral("range_from"), rangeFrom);
    row.insert(QStringLiteral("range_to"), rangeTo);
    row.insert(QStringLiteral("next_number"), nextNumber);
    row.insert(QStringLiteral("limit_date"), limitDate);
    return row;
}

bool FiscalRange::configured() const {
    return !cai.trimmed().isEmpty() && rangeTo > 0 && nextNumber > 0;
}

bool FiscalRange::expired(const QDate& today) const {
    const QDate limit = QDate::fromString(limitDate.trimmed(), Qt::ISODate);
    return limit.isValid() && today > limit;
}

QString FiscalRange::numberFor(qint64 n) const {
    return establishment + u'-' + point + u'-' + docType + u'-' +
           QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}
