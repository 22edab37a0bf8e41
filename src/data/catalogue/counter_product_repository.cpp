/*
 * Reads products for the selling counter with a reduced set of columns, either the whole catalogue
 * or chosen ids. Lists of ids are split by `IdChunks`, one statement is run per chunk, and the
 * results are gathered into one container. Ids that match no row simply yield nothing, so callers
 * must not expect one result per id or the order they asked in.
 */
#include "data/catalogue/counter_product_repository.h"

#include "data/id_chunks.h"
#include "db/app_exec.h"
#include "db/sql_builder.h"

namespace {

// Shared by the three product reads, so that each builds its records from the same fields. `id`
// must stay in the list: `withParts` drops records without one and `flagged` dereferences it.
const QString kColumns = QStringLiteral(
    "id, code, name, category, unit, price, stock, exempt, image_path, price2, price3, price4, "
    "fraction, type, brand, quick_code, qty2, qty3, qty4, skip_kitchen, has_serials");

// The ids once for each `IN` list of the statement that binds them.
QVariantList repeated(const QVariantList& chunk, int times) {
    // Placeholders are positional, so a chunk of 3 ids used in three IN lists needs 9 values, the
    // whole chunk repeated in order.
    QVariantList args;
    for (int i = 0; i < times; ++i)
        args += chunk;
    return args;
}

}  // namespace

QList<Product> CounterProductRepository::all() const {
    QList<Product> found;
    // Rows are turned into products as they are read, without first holding the full result. The
    // id as last sort key gives products of equal category and name a fixed order.
    db().eachRow(QStringLiteral("SELECT ") + kColumns +
                     QStringLiteral(" FROM products ORDER BY category, name, id"),
                 {}, [&found](const Row& row) { found.append(Product::fromMap(row)); });
    return found;
}

QList<Product> CounterProductRepository::withParts(const QList<qint64>& ids) const {
    QList<Product> found;
    QSet<qint64> seen;
    for (const QVariantList& chunk : IdChunks::of(ids)) {
        const QString in = SqlBuilder::placeholders(chunk.size());
        // The three conditions cover the product itself, parts linked by id, and parts linked only
        // by code. Joined with OR, they return a product once per statement even when several
        // apply. The search goes one level deep: the parts of a part that is itself a combo are
        // not followed.
        const Rows rows = db().rawQuery(
            QStringLiteral("SELECT ") + kColumns +
                QStringLiteral(" FROM products WHERE id IN (%1) OR id IN (SELECT product_id FROM "
                               "combo_items WHERE combo_id IN (%1)) OR code IN (SELECT code FROM "
                               "combo_items WHERE product_id IS NULL AND combo_id IN (%1))")
                    .arg(in),
            repeated(chunk, 3));
        for (const Row& row : rows) {
            Product product = Product::fromMap(row);
            // A part shared by combos of two chunks comes twice.
            if (product.id && !seen.contains(*product.id)) {
                seen.insert(*product.id);
                found.append(std::move(product));
            }
        }
    }
    return found;
}

CounterProductRepository::Flagged CounterProductRepository::flagged(
    const QList<qint64>& ids) const {
    Flagged found;
    for (const QVariantList& chunk : IdChunks::of(ids)) {
        // EXISTS gives 0 or 1 without multiplying rows, as a join would for a product with several
        // presentations or variants. A product may end up in both sets or in neither.
        const Rows rows = db().rawQuery(
            QStringLiteral("SELECT ") + kColumns +
                QStringLiteral(", EXISTS (SELECT 1 FROM product_units u WHERE u.product_id = "
                               "products.id) AS has_units, EXISTS (SELECT 1 FROM product_variants "
                               "v WHERE v.product_id = products.id) AS has_variants FROM products "
                               "WHERE id IN (%1)")
                    .arg(SqlBuilder::placeholders(chunk.size())),
            chunk);
        for (const Row& row : rows) {
            const Product product = Product::fromMap(row);
            if (row.toInt(QStringLiteral("has_units")) != 0)
                found.withUnits.insert(*product.id);
            if (row.toInt(QStringLiteral("has_variants")) != 0)
                found.withVariants.insert(*product.id);
            found.products.append(product);
        }
    }
    return found;
}

QHash<qint64, double> CounterProductRepository::variantStock(
    const QList<qint64>& variantIds) const {
    QHash<qint64, double> stock;
    for (const QVariantList& chunk : IdChunks::of(variantIds)) {
        const Rows rows =
            db().rawQuery(QStringLiteral("SELECT id, stock FROM product_variants WHERE id IN (%1)")
                              .arg(SqlBuilder::placeholders(chunk.size())),
                          chunk);
        // A variant that is gone has no entry, which differs from a stock of 0; reading the hash
        // with `value` would show 0 for both, so use `contains` to tell them apart.
        for (const Row& row : rows)
            stock.insert(row.toInt(QStringLiteral("id")), row.toDouble(QStringLiteral("stock")));
    }
    return stock;
}
