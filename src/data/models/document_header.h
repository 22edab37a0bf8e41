#pragma once

#include "data/models/row_fields.h"
#include "db/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What heads every stored document (a sale, a return, a quote, a layaway, a
// purchase, a purchase order): its id, its reference and when it was made.
struct DocumentHeader {
    std::optional<qint64> id;
    QString reference;
    QDateTime date;

    // The date must be there and parse; the reference as `take` says.
    void readHeader(const Row& row, RowFields::Take take);
    // id (only when it is set), reference and date, the first columns of the
    // document's row.
    Row headerColumns() const;
};
