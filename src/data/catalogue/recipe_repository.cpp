/*
 * Joins combo lines to the products they use now and derives costs, servings and part lists from
 * the result. These methods share resolvedRows, so the rule for finding a component's product
 * lives in one statement and they differ in the filter they pass and the shape they build.
 * Consumption over a period is separate: it is summed from the recorded stock moves, not from
 * today's recipes.
 */
#include "data/catalogue/recipe_repository.h"

#include "core/date_time_text.h"
#include "data/id_chunks.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"
#include "db/sql_builder.h"

#include <algorithm>

namespace {

// The line's own stored name is used only when no product name came back, so a component whose
// product is gone can still be shown.
RecipeLine lineOf(const Row& row) {
    const QString productName = row.toText(QStringLiteral("product_name"));
    return {row.toDouble(QStringLiteral("qty")), row.toDouble(QStringLiteral("cost")),
            row.toDouble(QStringLiteral("stock")),
            productName.isNull() ? row.toText(QStringLiteral("row_name"), QStringLiteral(""))
                                 : productName};
}

}  // namespace

// The filter is pasted into the SQL, so it must be empty or a whole WHERE clause, with its values
// bound through args. The code join works only for lines with no product id: a line whose id
// matches no product does not fall back to its code, and comes back with a null product_id and
// zero cost and stock.
Rows RecipeRepository::resolvedRows(const QString& where, const QVariantList& args) const {
    return db().rawQuery(
        QStringLiteral("SELECT c.combo_id, c.qty, c.name AS row_name, "
                       "COALESCE(pi.id, pc.id) AS product_id, "
                       "COALESCE(pi.cost, pc.cost, 0) AS cost, "
                       "COALESCE(pi.stock, pc.stock, 0) AS stock, "
                       "COALESCE(pi.name, pc.name) AS product_name "
                       "FROM combo_items c "
                       "LEFT JOIN products pi ON pi.id = c.product_id "
                       "LEFT JOIN products pc ON c.product_id IS NULL AND pc.code = c.code ") +
            where + QStringLiteral(" ORDER BY c.id"),
        args);
}

ResolvedRecipe RecipeRepository::of(qint64 comboId) const {
    ResolvedRecipe recipe;
    for (const Row& row : resolvedRows(QStringLiteral("WHERE c.combo_id = ?"), {comboId}))
        recipe.lines << lineOf(row);
    return recipe;
}

double RecipeRepository::refreshCost(qint64 comboId) const {
    const ResolvedRecipe recipe = of(comboId);
    // The combo keeps its stored cost here, so a result of 0 does not tell whether anything was
    // written.
    if (recipe.isEmpty())
        return 0;
    const double cost = recipe.cost();
    db().rawUpdate(QStringLiteral("UPDATE products SET cost = ? WHERE id = ?"), {cost, comboId});
    return cost;
}

int RecipeRepository::refreshAllCosts() const {
    // The table has a row per component, so without DISTINCT a combo of three lines would be
    // refreshed and counted three times.
    const Rows combos = db().rawQuery(QStringLiteral("SELECT DISTINCT combo_id FROM combo_items"));
    for (const Row& combo : combos)
        refreshCost(combo.toInt(QStringLiteral("combo_id")));
    return static_cast<int>(combos.size());
}

QHash<qint64, qint64> RecipeRepository::servingsByProduct() const {
    QHash<qint64, QList<RecipeLine>> linesByCombo;
    for (const Row& row : resolvedRows({}, {}))
        linesByCombo[row.toInt(QStringLiteral("combo_id"))] << lineOf(row);
    QHash<qint64, qint64> servings;
    for (auto it = linesByCombo.cbegin(); it != linesByCombo.cend(); ++it) {
        // This tests whether there is a value, not whether it is above zero: a combo that can
        // serve 0 stays in the result with 0.
        if (const std::optional<qint64> n = servingsAvailable(it.value()))
            servings.insert(it.key(), *n);
    }
    return servings;
}

// Lines are grouped in a local hash before they reach parts. Appending straight to parts would
// give a two-line combo four lines when two chunks both bring it.
void RecipeRepository::putParts(QHash<qint64, QList<RecipePart>>& parts, const Rows& rows) {
    QHash<qint64, QList<RecipePart>> read;
    for (const Row& row : rows)
        read[row.toInt(QStringLiteral("combo_id"))].append(
            {RowFields::optionalId(row, QStringLiteral("product_id")),
             row.toDouble(QStringLiteral("qty"))});
    // A statement brings each of its combos whole: one read again by another replaces itself.
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        parts.insert(it.key(), it.value());
}

QHash<qint64, QList<RecipePart>> RecipeRepository::partsByCombo() const {
    QHash<qint64, QList<RecipePart>> parts;
    putParts(parts, resolvedRows({}, {}));
    return parts;
}

QHash<qint64, QList<RecipePart>> RecipeRepository::partsTouching(
    const QList<qint64>& productIds, const QList<qint64>& comboIds) const {
    QHash<qint64, QList<RecipePart>> parts;
    // A line without a product id uses the product that has its code now.
    for (const QVariantList& chunk : IdChunks::of(productIds)) {
        const QString in = SqlBuilder::placeholders(chunk.size());
        // The id list appears three times in the statement, so its values are bound three times.
        // Ids 4 and 9 give two placeholders per list and the arguments 4, 9, 4, 9, 4, 9.
        QVariantList args = chunk;
        args += chunk;
        args += chunk;
        putParts(parts,
                 resolvedRows(QStringLiteral("WHERE c.combo_id IN (SELECT x.combo_id FROM "
                                             "combo_items x LEFT JOIN products p ON x.product_id "
                                             "IS NULL AND p.code = x.code WHERE x.combo_id IN "
                                             "(%1) OR x.product_id IN (%1) OR p.id IN (%1))")
                                  .arg(in),
                              args));
    }
    for (const QVariantList& chunk : IdChunks::of(comboIds))
        putParts(parts, resolvedRows(QStringLiteral("WHERE c.combo_id IN (%1)")
                                         .arg(SqlBuilder::placeholders(chunk.size())),
                                     chunk));
    return parts;
}

// Sale moves carry negative quantities, so the sign is turned: moves of -2 and -3 at cost 10 give
// a quantity of 5 and a cost of 50. Only notes that begin with one of the two prefixes count,
// which ties the result to the exact text stored in the moves. Both ends of the period are
// included.
QList<IngredientUsage> RecipeRepository::usage(const QDateTime& from, const QDateTime& to) const {
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT m.code, MAX(p.name) AS name, MAX(p.unit) AS unit, "
                       "SUM(-m.qty) AS qty, SUM(-m.qty * m.cost) AS cost "
                       "FROM stock_moves m LEFT JOIN products p ON p.id = m.product_id "
                       "WHERE m.kind = 'sale' AND m.qty < 0 "
                       "AND (m.note GLOB 'Componente de *' OR m.note GLOB 'Ingrediente de *') "
                       "AND m.date >= ? AND m.date <= ? GROUP BY m.code"),
        {DateTimeText::isoLocal(from), DateTimeText::isoLocal(to)});
    QList<IngredientUsage> usages;
    for (const Row& row : rows) {
        const QString code = row.toText(QStringLiteral("code"));
        // The product join can find nothing, and then the code serves as the name.
        usages << IngredientUsage{code, row.toText(QStringLiteral("name"), code),
                                  row.toText(QStringLiteral("unit"), QStringLiteral("")),
                                  row.toDouble(QStringLiteral("qty")),
                                  row.toDouble(QStringLiteral("cost"))};
    }
    std::stable_sort(
        usages.begin(), usages.end(),
        [](const IngredientUsage& a, const IngredientUsage& b) { return a.cost > b.cost; });
    return usages;
}
