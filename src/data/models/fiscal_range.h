#pragma once

#include "core/clock.h"
#include "data/models/column_record.h"
#include "db/row.h"

#include <QDate>
#include <QString>

#include <optional>

// The authorised numbering of one kind of fiscal document (a CAI range), one
// row of `fiscal_ranges`.
struct FiscalRange : ColumnRecord<FiscalRange> {
    static inline const QString kInvoice = QStringLiteral("invoice");
    static inline const QString kCreditNote = QStringLiteral("credit_note");

    std::optional<qint64> id;
    QString kind;
    QString name;
    QString cai;
    QString establishment = QStringLiteral("000");
    QString point = QStringLiteral("001");
    QString docType = QStringLiteral("01");
    qint64 rangeFrom = 0;
    qint64 rangeTo = 0;
    qint64 nextNumber = 0;
    QString limitDate;  // as typed, normally "yyyy-MM-dd"

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<FiscalRange>& columns();

    bool configured() const;
    // Emitting on the limit date itself is allowed; a limit that is no date never expires.
    bool expired(const QDate& today = Clock::today()) const;
    // "000-001-01-00000045".
    QString numberFor(qint64 n) const;
};
