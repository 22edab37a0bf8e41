/*
 * Keeps the packs of products as rows of one table and looks them up by product or by code. A save
 * passes `validate`, which needs no database, and then runs `checkCode` and the write in one
 * transaction, so a refusal throws before any row changes. `of` and `mainByProduct` share one sort
 * order, which makes the first pack of the one the main pack of the other.
 */
#include "data/catalogue/product_unit_repository.h"

#include "data/catalogue/product_unit_exception.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

namespace {

const QString kUnits = QStringLiteral("product_units");
// Ends in a space because each caller appends its own WHERE or ORDER BY; the order comes from that
// part.
const QString kSortedSelect = QStringLiteral("SELECT * FROM product_units ");

QList<ProductUnit> units(const Rows& rows) {
    return RowFields::mapAll<ProductUnit>(rows);
}

}  // namespace

QList<ProductUnit> ProductUnitRepository::of(qint64 productId) const {
    return units(db().rawQuery(
        kSortedSelect + QStringLiteral("WHERE product_id = ? ORDER BY position, factor, id"),
        {productId}));
}

QSet<qint64> ProductUnitRepository::idsWithUnits() const {
    QSet<qint64> ids;
    const Rows rows =
        db().rawQuery(QStringLiteral("SELECT DISTINCT product_id FROM product_units"));
    for (const Row& row : rows)
        ids.insert(row.toInt(QStringLiteral("product_id")));
    return ids;
}

// Rows arrive in sort order and the first one met for a product stays. With packs at positions 0
// and 1, the one at 0 is kept and the other skipped, so the ORDER BY decides the result and must
// match the one in `of`.
QHash<qint64, ProductUnit> ProductUnitRepository::mainByProduct() const {
    QHash<qint64, ProductUnit> main;
    db().eachRow(kSortedSelect + QStringLiteral("ORDER BY product_id, position, factor, id"), {},
                 [&main](const Row& row) {
                     const qint64 productId = row.toInt(QStringLiteral("product_id"));
                     if (!main.contains(productId))
                         main.insert(productId, ProductUnit::fromMap(row));
                 });
    return main;
}

std::optional<ProductUnit> ProductUnitRepository::byCode(const QString& code) const {
    const QString trimmed = code.trimmed();
    // Packs may be saved without a code, so a search for a blank one could otherwise find any of
    // them.
    if (trimmed.isEmpty())
        return std::nullopt;
    const QList<ProductUnit> found =
        units(db().rawQuery(kSortedSelect + QStringLiteral("WHERE code = ? LIMIT 1"), {trimmed}));
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

void ProductUnitRepository::validate(const ProductUnit& unit) {
    if (unit.name.trimmed().isEmpty())
        throw ProductUnitException(QStringLiteral("La presentación necesita un nombre."));
    // Written as a negation so that NaN is refused too; `factor <= 0` would let it through. A
    // factor of 0.5 passes.
    if (!(unit.factor > 0))
        throw ProductUnitException(
            QStringLiteral("La presentación tiene que traer más de cero unidades."));
    // Only exactly 1 is refused; 1.5 is a valid pack.
    if (unit.factor == 1)
        throw ProductUnitException(QStringLiteral(
            "Una presentación de una sola unidad es la unidad base: no hace falta crearla."));
    if (unit.price < 0 || unit.cost < 0)
        throw ProductUnitException(QStringLiteral("El precio y el costo no pueden ser negativos."));
}

// Runs on the executor of the saving transaction. Packs are checked before products, so a code
// found in both is reported as another pack's. A blank code is no code, and many packs may have
// none.
void ProductUnitRepository::checkCode(AppExec& exec, const ProductUnit& unit) {
    const QString code = unit.code.trimmed();
    if (code.isEmpty())
        return;
    // Leaving out the pack's own id lets an edited pack keep its code. A new pack has id 0, which
    // stands for not yet stored.
    const Rows otherUnit = exec.rawQuery(
        QStringLiteral("SELECT 1 FROM product_units WHERE code = ? AND id <> ? LIMIT 1"),
        {code, unit.id});
    if (!otherUnit.isEmpty())
        throw ProductUnitException(QStringLiteral("Ese código ya lo usa otra presentación."));
    // No product is left out, not even the one the pack belongs to: a pack cannot share its own
    // product's code.
    const Rows product =
        exec.rawQuery(QStringLiteral("SELECT name FROM products WHERE code = ? LIMIT 1"), {code});
    if (!product.isEmpty())
        throw ProductUnitException(QStringLiteral("Ese código ya es el del producto \"") +
                                   product.first().toText(QStringLiteral("name")) +
                                   QStringLiteral("\"."));
}

ProductUnit ProductUnitRepository::save(const ProductUnit& unit) const {
    // Before the transaction opens, since these rules look only at the pack itself.
    validate(unit);
    // One transaction: a code another register takes between the check and
    // the write would otherwise be stored twice.
    return inTransaction(db(), [&unit](AppExec& exec) {
        checkCode(exec, unit);
        if (unit.id != 0) {
            exec.update(kUnits, unit.toMap(), QStringLiteral("id = ?"), {unit.id});
            return unit;
        }
        // A copy, because the id is known only after the insert and the caller's pack is const.
        ProductUnit stored = unit;
        stored.id = exec.insert(kUnits, unit.toMap());
        stored.name = unit.name.trimmed();
        stored.code = unit.code.trimmed();
        return stored;
    });
}

void ProductUnitRepository::remove(qint64 id) const {
    db().remove(kUnits, QStringLiteral("id = ?"), {id});
}
