/*
 * Reads a product's movements and their totals from stock_moves. filter() builds the condition and
 * its arguments once for both queries, so the list and the figures of historyOf() cover the same
 * movements, except that the limit cuts only the list. Nothing is written here.
 */
#include "data/stock/stock_move_repository.h"

#include "core/date_time_text.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"

#include <QTime>

StockMoveRepository::Filter StockMoveRepository::filter(qint64 productId,
                                                        const std::optional<QDateTime>& since,
                                                        const QString& kind) {
    // Each condition is added together with its argument, because the placeholders are bound by
    // position: a new condition must append to both lists in the same order.
    QStringList conditions = {QStringLiteral("product_id = ?")};
    QVariantList args = {productId};
    if (since) {
        conditions << QStringLiteral("date >= ?");
        // Goes back to local midnight: a `since` of 15:40 also takes in a movement made at 09:00
        // that day.
        args << DateTimeText::isoLocal(QDateTime(since->toLocalTime().date(), QTime(0, 0)));
    }
    if (!kind.isEmpty()) {
        conditions << QStringLiteral("kind = ?");
        args << kind;
    }
    return {conditions.join(QStringLiteral(" AND ")), args};
}

QList<StockMove> StockMoveRepository::ofProduct(qint64 productId,
                                                const std::optional<QDateTime>& since,
                                                const QString& kind, int limit) const {
    const Filter f = filter(productId, since, kind);
    // The id breaks ties between movements of the same date, the later inserted first, so the
    // limit cuts at a stable place. Its placeholder comes last, hence its argument is appended
    // after the filter's.
    const Rows rows = db().rawQuery(QStringLiteral("SELECT * FROM stock_moves WHERE ") + f.where +
                                        QStringLiteral(" ORDER BY date DESC, id DESC LIMIT ?"),
                                    f.args + QVariantList{limit});
    return RowFields::mapAll<StockMove>(rows);
}

StockMoveRepository::History StockMoveRepository::historyOf(qint64 productId,
                                                            const std::optional<QDateTime>& since,
                                                            const QString& kind, int limit) const {
    History history;
    history.moves = ofProduct(productId, since, kind, limit);
    const Filter f = filter(productId, since, kind);
    // Inbound and outbound are summed apart: movements of +10, -3 and -2 give a total of 3, 10 in
    // and 5 out.
    const Rows totals =
        db().rawQuery(QStringLiteral("SELECT COUNT(*) AS total, "
                                     "SUM(CASE WHEN qty > 0 THEN qty ELSE 0 END) AS total_in, "
                                     "SUM(CASE WHEN qty < 0 THEN -qty ELSE 0 END) AS total_out "
                                     "FROM stock_moves WHERE ") +
                          f.where,
                      f.args);
    if (!totals.isEmpty()) {
        const Row& row = totals.first();
        history.total = row.toInt(QStringLiteral("total"));
        history.totalIn = row.toDouble(QStringLiteral("total_in"));
        history.totalOut = row.toDouble(QStringLiteral("total_out"));
    }
    return history;
}
