/*
 * Reads the log of written products by seq: the `latest` that one read returns can be handed to
 * `since` as the starting point of the next.
 */
#include "data/catalogue/product_change_repository.h"

#include "data/models/row_fields.h"
#include "db/app_exec.h"

// The table is looked up first because selecting from a missing one fails; an empty log still
// gives 0.
std::optional<qint64> ProductChangeRepository::latest() const {
    if (db().rawQuery(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                                     "'product_changes'"))
            .isEmpty())
        return std::nullopt;
    return RowFields::firstInteger(
        db().rawQuery(QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM product_changes")));
}

ProductChangeRepository::Since ProductChangeRepository::since(qint64 seq) const {
    // The log's last row always comes along, to tell its latest seq in the same read.
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT seq, product_id FROM product_changes WHERE seq > ? OR seq = "
                       "(SELECT MAX(seq) FROM product_changes) ORDER BY seq"),
        {seq});
    Since found;
    for (const Row& row : rows) {
        const qint64 rowSeq = row.toInt(QStringLiteral("seq"));
        // With seq 7 asked and 7 the last row, that row only sets `latest` and adds no product.
        if (rowSeq > seq)
            found.productIds.append(row.toInt(QStringLiteral("product_id")));
        found.latest = rowSeq;
    }
    return found;
}
