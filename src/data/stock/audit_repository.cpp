/*
 * Runs stock counts, each one an `audits` row with a line in `audit_items` per product. `create`
 * copies the current stock into the lines as `system_qty`, `setCount` and `zeroUncounted` fill in
 * `counted`, and `finish` closes the count and applies the differences to the stock. A null
 * `counted` means nobody has counted the line, which is not the same as zero. Writes to the
 * counted quantities test the open status inside their own SQL statement, so no count can close
 * between the test and the write.
 */
#include "data/stock/audit_repository.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/user_error.h"
#include "data/models/row_fields.h"
#include "data/models/stock_move.h"
#include "data/sales/document_reference.h"
#include "data/stock/stock_operation.h"
#include "data/transaction_scope.h"
#include "data/stock/lan_audit_finish_operation.h"
#include "db/app_exec.h"
#include "net/remote_db.h"

namespace {

const QString kAudits = QStringLiteral("audits");
const QString kCounter = QStringLiteral("audit_seq");
const QString kNotFoundNote = QStringLiteral("No se encontró en el conteo");

// Lines of a count that is still open; a late write from another register
// never reaches a closed one.
const QString kOfOpenCount =
    QStringLiteral("audit_id IN (SELECT id FROM audits WHERE status = 'open')");

QString nextReference(AppExec& exec) {
    // Pads the number to five digits: 42 gives "AUD-00042". From 100000 on the text grows wider
    // and nothing is cut.
    return QStringLiteral("AUD-") +
           QStringLiteral("%1").arg(DocumentReference::nextNumber(exec, kCounter), 5, 10,
                                    QLatin1Char('0'));
}

// The stock-tracked products of the categories (every one when empty): the
// condition and its arguments. A product with variants is left out: its stock
// is its variants', which "Historial" adjusts one at a time, and a count of the
// whole product would write its difference to a stock nobody counts.
struct ProductScope {
    QString where = QStringLiteral("type = 'product' AND NOT EXISTS (SELECT 1 FROM "
                                   "product_variants v WHERE v.product_id = products.id)");
    QVariantList args;
};

ProductScope scopeOf(const QStringList& categories) {
    ProductScope scope;
    if (categories.isEmpty())
        return scope;
    QStringList marks;
    // One mark per category, with its argument in the same order: two categories give "IN (?,?)".
    for (const QString& category : categories) {
        marks << QStringLiteral("?");
        scope.args << category;
    }
    // SQLite's `NOCASE` folds ASCII letters only: "Bebidas" matches "bebidas", but "Útiles" does
    // not match "útiles".
    scope.where += QStringLiteral(" AND category COLLATE NOCASE IN (") + marks.join(u',') + u')';
    return scope;
}

bool anyProductIn(AppExec& exec, const ProductScope& scope) {
    return !exec.rawQuery(QStringLiteral("SELECT 1 FROM products WHERE ") + scope.where +
                              QStringLiteral(" LIMIT 1"),
                          scope.args)
                .isEmpty();
}

// The snapshot, copied by the engine in one statement: no product travels
// to a register and back, and the lines are the products of one moment.
qint64 copyProducts(AppExec& exec, qint64 auditId, const ProductScope& scope) {
    // Returns the number of lines inserted, which `create` uses to detect an empty count. The
    // audit id leads the arguments because its mark in the SELECT comes before those of the scope.
    // `counted` starts as NULL, and a product without a stock value is taken as 0.
    return exec.rawUpdate(
        QStringLiteral("INSERT INTO audit_items (audit_id, product_id, code, name, category, "
                       "unit, location, system_qty, counted, cost, note) "
                       "SELECT ?, id, COALESCE(code, ''), COALESCE(name, ''), "
                       "COALESCE(category, ''), COALESCE(unit, ''), COALESCE(location, ''), "
                       "COALESCE(stock, 0), NULL, COALESCE(cost, 0), '' FROM products WHERE ") +
            scope.where + QStringLiteral(" ORDER BY category, name"),
        QVariantList{auditId} + scope.args);
}

// Why a write to a count changed nothing: it is closed, or it is gone.
[[noreturn]] void refuseClosedCount(AppExec& exec, const QString& where, qint64 key) {
    // `where` is a table name and a condition with one mark, filled by `key`. The answer holds
    // only if the caller's update filtered on that same key and the open status: a row that still
    // exists must then belong to a closed count.
    const bool exists = RowFields::firstInteger(exec.rawQuery(
                            QStringLiteral("SELECT COUNT(*) FROM ") + where, {key})) > 0;
    throw UserError(exists ? AuditRepository::finishedSentence() : AuditRepository::goneSentence());
}

AuditSummary summaryOf(const Row& row) {
    AuditSummary summary;
    summary.total = static_cast<int>(row.toInt(QStringLiteral("total")));
    summary.counted = static_cast<int>(row.toInt(QStringLiteral("counted")));
    summary.shortages = static_cast<int>(row.toInt(QStringLiteral("shortages")));
    summary.surpluses = static_cast<int>(row.toInt(QStringLiteral("surpluses")));
    summary.shortageValue = row.toDouble(QStringLiteral("short_value"));
    summary.surplusValue = row.toDouble(QStringLiteral("sur_value"));
    return summary;
}

QString stockNote(const AuditItem& line, double difference) {
    // A note on the line wins over the general text, so lines filled by `zeroUncounted` carry
    // their "not found" note into the stock move.
    if (!line.note.isEmpty())
        return line.note;
    return difference < 0 ? QStringLiteral("Faltante en conteo")
                          : QStringLiteral("Sobrante en conteo");
}

}  // namespace

QList<InventoryAudit> AuditRepository::all() const {
    return RowFields::mapAll<InventoryAudit>(
        db().rawQuery(QStringLiteral("SELECT * FROM audits ORDER BY started_at DESC, id DESC")));
}

std::optional<InventoryAudit> AuditRepository::byId(qint64 auditId) const {
    const Rows rows =
        db().rawQuery(QStringLiteral("SELECT * FROM audits WHERE id = ? LIMIT 1"), {auditId});
    return rows.isEmpty() ? std::nullopt : std::optional(InventoryAudit::fromMap(rows.first()));
}

// An uncounted line compares as NULL, which SUM skips, so it adds to `total` alone. With
// `system_qty` 10, `counted` 7 and `cost` 5, the line adds one shortage and 15 to `short_value`.
// MAX keeps a negative cost from lowering the value. The numbered mark `?1` lets one argument
// serve all four comparisons.
QHash<qint64, AuditSummary> AuditRepository::summaries() const {
    // The tolerance of AuditItem::difference: float noise is no difference.
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT audit_id, COUNT(*) AS total, "
                       "SUM(counted IS NOT NULL) AS counted, "
                       "SUM(counted < system_qty - ?1) AS shortages, "
                       "SUM(counted > system_qty + ?1) AS surpluses, "
                       "SUM(CASE WHEN counted < system_qty - ?1 "
                       "THEN MAX(0, (system_qty - counted) * cost) ELSE 0 END) AS short_value, "
                       "SUM(CASE WHEN counted > system_qty + ?1 "
                       "THEN MAX(0, (counted - system_qty) * cost) ELSE 0 END) AS sur_value "
                       "FROM audit_items GROUP BY audit_id"),
        {AuditItem::kTolerance});
    // A count without lines forms no group and so has no entry here.
    QHash<qint64, AuditSummary> summaries;
    summaries.reserve(rows.size());
    for (const Row& row : rows)
        summaries.insert(row.toInt(QStringLiteral("audit_id")), summaryOf(row));
    return summaries;
}

QList<AuditItem> AuditRepository::itemsOf(qint64 auditId) const {
    return RowFields::mapAll<AuditItem>(db().rawQuery(
        QStringLiteral("SELECT * FROM audit_items WHERE audit_id = ? ORDER BY category, name, id"),
        {auditId}));
}

InventoryAudit AuditRepository::create(const QStringList& categories, const QString& name,
                                       const QString& userName) const {
    const ProductScope scope = scopeOf(categories);
    const QString nothingToCount =
        QStringLiteral("No hay productos con existencia en esas categorías.");
    // Refuses before a transaction is opened or a number drawn. The products may still change
    // after this, so the number of copied lines is tested again inside the transaction.
    if (!anyProductIn(db(), scope))
        throw UserError(nothingToCount);
    InventoryAudit audit;
    audit.name = name;
    audit.categories = categories.join(QStringLiteral(", "));
    audit.userName = userName;
    // The lambda fills `reference` and `startedAt` in the object by reference and returns the new
    // row's id, so the caller gets the stored count without reading it again.
    audit.id = inTransaction(db(), [&](AppExec& exec) {
        // Drawn under the transaction's write lock: two registers never
        // share a number, and a count that is rolled back gives it back.
        audit.reference = nextReference(exec);
        audit.startedAt = Clock::now();
        const qint64 id = exec.insert(
            kAudits, {{QStringLiteral("reference"), audit.reference},
                      {QStringLiteral("name"), audit.name},
                      {QStringLiteral("categories"), audit.categories},
                      {QStringLiteral("started_at"), DateTimeText::isoLocal(audit.startedAt)},
                      {QStringLiteral("finished_at"), QString()},
                      {QStringLiteral("status"), InventoryAudit::kOpen},
                      {QStringLiteral("user_name"), audit.userName},
                      {QStringLiteral("note"), QString()}});
        // Deleted or changed since they were sought: nothing is written.
        if (copyProducts(exec, id, scope) == 0)
            throw UserError(nothingToCount);
        return id;
    });
    return audit;
}

void AuditRepository::setCount(qint64 itemId, std::optional<double> counted,
                               const QString& note) const {
    // An empty `counted` is stored as NULL and makes the line uncounted again, while 0 is a real
    // count of nothing.
    const qint64 changed = db().rawUpdate(
        QStringLiteral("UPDATE audit_items SET counted = ?, note = ? WHERE id = ? AND ") +
            kOfOpenCount,
        {counted ? QVariant(*counted) : QVariant(), note, itemId});
    // SQLite counts matched rows even when the new values equal the old ones, so zero means no
    // line of an open count has this id.
    if (changed == 0)
        refuseClosedCount(db(), QStringLiteral("audit_items WHERE id = ?"), itemId);
}

// Replaces the note of each line it fills. A line with `system_qty` 4 becomes a shortage of 4 that
// `finish` takes off the stock. Unlike `setCount` it does not refuse a closed or missing count:
// the result is then 0, as when every line is counted.
int AuditRepository::zeroUncounted(qint64 auditId) const {
    return static_cast<int>(
        db().rawUpdate(QStringLiteral("UPDATE audit_items SET counted = 0, note = ? "
                                      "WHERE audit_id = ? AND counted IS NULL AND ") +
                           kOfOpenCount,
                       {kNotFoundNote, auditId}));
}

int AuditRepository::finish(const InventoryAudit& audit, const QString& userName) const {
    // A count without an id has no row to close.
    if (!audit.id)
        return 0;
    const qint64 auditId = *audit.id;
    // On a remote database the whole finish is first asked for as one operation. An empty answer
    // falls through to the transaction below, which then runs over that same connection.
    if (auto* principal = dynamic_cast<RemoteDb*>(&db())) {
        if (const std::optional<int> applied =
                LanAuditFinishOperation::ask(*principal, auditId, userName))
            return *applied;
    }
    return inTransaction(db(), [&](AppExec& exec) {
        // Closing first claims the count: a second finish finds it closed and
        // applies nothing.
        const qint64 closed =
            exec.rawUpdate(QStringLiteral("UPDATE audits SET status = 'done', finished_at = ? "
                                          "WHERE id = ? AND status = 'open'"),
                           {DateTimeText::isoLocalNow(), auditId});
        if (closed == 0)
            refuseClosedCount(exec, QStringLiteral("audits WHERE id = ?"), auditId);
        // Read under the lock, so that no late count escapes the stock.
        const QList<AuditItem> lines = RowFields::mapAll<AuditItem>(exec.rawQuery(
            QStringLiteral("SELECT id, product_id, code, system_qty, counted, note "
                           "FROM audit_items WHERE audit_id = ? AND counted IS NOT NULL "
                           "ORDER BY category, name, id"),
            {auditId}));
        int applied = 0;
        for (const AuditItem& line : lines) {
            const double difference = line.difference();
            // `difference` already treats amounts within the tolerance as zero, so float noise
            // makes no stock move and the exact comparison is enough.
            if (difference == 0)
                continue;
            // Passes the difference and not the counted quantity, so movements made since the
            // snapshot are kept. With a snapshot of 10, a count of 8 and one unit sold afterwards,
            // the stock of 9 changes by -2 to 7.
            applyStockDelta(exec, line.code, MoveKind::audit, audit.reference, userName, difference,
                            {.note = stockNote(line, difference), .productId = line.productId});
            // Counts the lines that moved stock, not the lines counted.
            ++applied;
        }
        return applied;
    });
}

void AuditRepository::remove(qint64 auditId) const {
    // One transaction, so that neither lines without a count nor a count without its lines can
    // remain. The status is not tested: a closed count goes too, and the stock that `finish`
    // changed stays as it is. An unknown id deletes nothing and raises no error here.
    inTransaction(db(), [&](AppExec& exec) {
        exec.rawDelete(QStringLiteral("DELETE FROM audit_items WHERE audit_id = ?"), {auditId});
        exec.rawDelete(QStringLiteral("DELETE FROM audits WHERE id = ?"), {auditId});
    });
}

QString AuditRepository::finishedSentence() {
    return QStringLiteral("Esa auditoría ya se finalizó.");
}

QString AuditRepository::goneSentence() {
    return QStringLiteral("Esa auditoría ya no existe.");
}
