#pragma once

#include "data/models/record_columns.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What heads every stored document (a sale, a return, a quote, a layaway, a
// purchase, a purchase order): its id, its reference and when it was made.
struct DocumentHeader {
    std::optional<qint64> id;
    QString reference;
    QDateTime date;

    // The first columns of the document's row: id (written only when it is
    // set), reference (taken as `reference` says) and date, which must be
    // there and parse.
    template <typename Document>
    static QList<RecordColumn<Document>> headColumns(ColumnRule reference) {
        return {
            {"id", &DocumentHeader::id, ColumnRule::whenSet},
            {"reference", &DocumentHeader::reference, reference},
            {"date", &DocumentHeader::date, ColumnRule::required},
        };
    }
};
