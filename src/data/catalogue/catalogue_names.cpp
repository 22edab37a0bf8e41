/*
 * Matches list names with the text on products by folding case in C++, where every alphabet is
 * covered. To count or rewrite products, it first collects the spellings in use that fold to the
 * wanted name, then hands exactly those to SQL. Table and column names are put into the statements
 * as text, while names typed by people are bound as arguments.
 */
#include "data/catalogue/catalogue_names.h"

#include "data/models/row_fields.h"
#include "db/app_exec.h"

namespace {

// Appends the values to `args` and returns as many placeholders, so two values give " IN (?,?)".
// Arguments for earlier question marks must already be in `args`. Callers return before this when
// there are no values.
QString inList(const QStringList& values, QVariantList& args) {
    for (const QString& value : values)
        args << value;
    return QStringLiteral(" IN (") + QStringList(values.size(), QStringLiteral("?")).join(u',') +
           u')';
}

}  // namespace

bool CatalogueNames::same(const QString& a, const QString& b) {
    return a.toCaseFolded() == b.toCaseFolded();
}

std::optional<qint64> CatalogueNames::idOf(AppExec& exec, const QString& table, const QString& name,
                                           std::optional<qint64> exceptId) {
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT id, name FROM %1 ORDER BY id").arg(table));
    for (const Row& row : rows) {
        const qint64 id = row.toInt(QStringLiteral("id"));
        // An empty `exceptId` is unequal to every id, so then no row is skipped. With several
        // matches the lowest id wins, because the rows come ordered by id.
        if (id != exceptId && same(row.toText(QStringLiteral("name")), name))
            return id;
    }
    return std::nullopt;
}

bool CatalogueNames::insertIfAbsent(AppExec& exec, const QString& table, const QString& name) {
    if (idOf(exec, table, name))
        return false;
    // `idOf` has already caught names that differ only in case; the ignore rule covers an insert
    // the table itself turns down, and an id of 0 is then reported as not inserted.
    return exec.insert(table, {{QStringLiteral("name"), name}}, {}, ConflictRule::ignore) != 0;
}

QStringList CatalogueNames::spellingsOnProducts(AppExec& exec, const QString& column,
                                                const QString& name) {
    // DISTINCT keeps the list to one item per spelling, however many products share it, which also
    // bounds the arguments bound later.
    QStringList spellings;
    const Rows rows = exec.rawQuery(QStringLiteral("SELECT DISTINCT %1 AS name FROM products "
                                                   "WHERE %1 IS NOT NULL")
                                        .arg(column));
    for (const Row& row : rows) {
        const QString spelling = row.toText(QStringLiteral("name"));
        if (same(spelling, name))
            spellings << spelling;
    }
    return spellings;
}

qint64 CatalogueNames::productCount(AppExec& exec, const QString& column, const QString& name) {
    const QStringList spellings = spellingsOnProducts(exec, column, name);
    if (spellings.isEmpty())
        return 0;
    QVariantList args;
    const QString condition = column + inList(spellings, args);
    return RowFields::firstInteger(
        exec.rawQuery(QStringLiteral("SELECT COUNT(*) FROM products WHERE ") + condition, args));
}

QHash<QString, qint64> CatalogueNames::countsByName(AppExec& exec, const QString& table,
                                                    const QString& column) {
    // Spellings are added up under their folded form: two products with "Té" and three with "TÉ"
    // give 5 for "té". The result is keyed by the list's own spelling, so product names that are
    // not listed drop out.
    QHash<QString, qint64> byFolded;
    const Rows groups =
        exec.rawQuery(QStringLiteral("SELECT %1 AS name, COUNT(*) AS n FROM products "
                                     "WHERE %1 IS NOT NULL GROUP BY %1")
                          .arg(column));
    for (const Row& group : groups)
        byFolded[group.toText(QStringLiteral("name")).toCaseFolded()] +=
            group.toInt(QStringLiteral("n"));
    QHash<QString, qint64> counts;
    for (const Row& row : exec.rawQuery(QStringLiteral("SELECT name FROM %1").arg(table))) {
        const QString name = row.toText(QStringLiteral("name"));
        // `value` gives 0 for a name no product carries, so each listed name still gets an entry.
        counts.insert(name, byFolded.value(name.toCaseFolded()));
    }
    return counts;
}

void CatalogueNames::renameOnProducts(AppExec& exec, const QString& column, const QString& oldName,
                                      const QString& newName) {
    const QStringList spellings = spellingsOnProducts(exec, column, oldName);
    if (spellings.isEmpty())
        return;
    // The new name goes in first because the question mark of SET comes before those of the IN
    // list.
    QVariantList args = {newName};
    const QString condition = column + inList(spellings, args);
    exec.rawUpdate(QStringLiteral("UPDATE products SET %1 = ? WHERE ").arg(column) + condition,
                   args);
}
