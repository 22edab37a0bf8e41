/*
 * Maps a numbering range to and from its row, tells whether it is filled in or past its limit
 * date, and formats its numbers.
 */
#include "data/models/fiscal_range.h"

#include "data/models/record_columns.h"

const RecordColumns<FiscalRange>& FiscalRange::columns() {
    static const RecordColumns<FiscalRange> table{
        {"id", &FiscalRange::id, ColumnRule::whenSet},
        {"kind", &FiscalRange::kind, ColumnRule::required},
        {"name", &FiscalRange::name},
        {"cai", &FiscalRange::cai},
        {"establishment", &FiscalRange::establishment},
        {"point", &FiscalRange::point},
        {"doc_type", &FiscalRange::docType},
        {"range_from", &FiscalRange::rangeFrom},
        {"range_to", &FiscalRange::rangeTo},
        {"next_number", &FiscalRange::nextNumber},
        {"limit_date", &FiscalRange::limitDate},
    };
    return table;
}

// Looks only at whether the range is filled in; it does not compare nextNumber with rangeTo.
bool FiscalRange::configured() const {
    return !cai.trimmed().isEmpty() && rangeTo > 0 && nextNumber > 0;
}

bool FiscalRange::expired(const QDate& today) const {
    const QDate limit = QDate::fromString(limitDate.trimmed(), Qt::ISODate);
    // Validity is tested first because a null QDate sorts before real dates, which would make a
    // blank limit look expired.
    return limit.isValid() && today > limit;
}

// Pads to eight digits without cutting: 123456789 keeps its nine.
QString FiscalRange::numberFor(qint64 n) const {
    return establishment + u'-' + point + u'-' + docType + u'-' +
           QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}
