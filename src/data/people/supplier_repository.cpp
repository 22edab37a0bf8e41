/*
 * Lists suppliers, optionally filtered by text, and sums up purchases per supplier. Creating,
 * correcting and deleting come from the party base, with no extra condition on removal. The
 * figures are computed in SQL and returned apart from the suppliers, keyed by id.
 */
#include "data/people/supplier_repository.h"

#include "data/like_pattern.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"

namespace {

const QString kTable = QStringLiteral("suppliers");

}  // namespace

SupplierRepository::SupplierRepository(AppExec* exec) : PartyRepository(kTable, {}, exec) {}

QList<Supplier> SupplierRepository::all(const QString& query) const {
    QueryOptions options;
    options.orderBy = QStringLiteral("name");
    const QString text = query.trimmed();
    // Blank text adds no condition, so the whole list comes back.
    if (!text.isEmpty()) {
        // Each LIKE needs its escape clause, and `contains` builds the pattern to go with it;
        // together they let a typed "%" stand for itself.
        const QString like = QStringLiteral(" LIKE ?") + LikePattern::kEscape;
        options.where = QStringLiteral("name") + like + QStringLiteral(" OR company") + like +
                        QStringLiteral(" OR rtn") + like + QStringLiteral(" OR phone") + like;
        const QString pattern = LikePattern::contains(text);
        // One value per placeholder above, so searching another column means adding an argument
        // too.
        options.whereArgs = {pattern, pattern, pattern, pattern};
    }
    return RowFields::mapAll<Supplier>(db().query(kTable, options));
}

QMap<qint64, SupplierStats> SupplierRepository::stats() const {
    QMap<qint64, SupplierStats> figures;
    // Purchases with no supplier are left out, as they would form a group of their own under NULL.
    // Two purchases, 100 with 100 paid and 50 with 20 paid, give c = 2, t = 150 and b = 30.
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT supplier_id AS sid, COUNT(*) AS c, COALESCE(SUM(total),0) AS t, "
                       "COALESCE(SUM(total - paid),0) AS b FROM purchases "
                       "WHERE supplier_id IS NOT NULL GROUP BY supplier_id"));
    for (const Row& row : rows) {
        SupplierStats stats;
        stats.purchases = static_cast<int>(RowFields::integer(row, QStringLiteral("c")));
        stats.total = RowFields::number(row, QStringLiteral("t"));
        stats.balance = RowFields::number(row, QStringLiteral("b"));
        figures.insert(RowFields::integer(row, QStringLiteral("sid")), stats);
    }
    return figures;
}
