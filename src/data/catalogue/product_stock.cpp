/*
 * Builds SQL text for counting a product's stock and runs nothing itself. `of` and
 * `productColumns` give expressions that stand alone, while `ofJoined` works only in a statement
 * that also holds the text of `variantsJoin`.
 */
#include "data/catalogue/product_stock.h"

#include "data/models/product.h"

#include <QStringList>

namespace ProductStock {

// SUM over no rows is NULL, so COALESCE falls back to the product's own column only when it has no
// variants. Variants with 0 and 0 sum to 0, and that 0 is the stock even if the own column says 5.
QString of(const QString& table) {
    // Reads idx_product_variants_product: one probe per product.
    return QStringLiteral(
               "COALESCE((SELECT SUM(held_variant.stock) FROM product_variants AS "
               "held_variant WHERE held_variant.product_id = %1.id), %1.stock)")
        .arg(table);
}

// The subquery groups by product, so each product meets one row at most and the join never
// multiplies the list. LEFT keeps products without variants, whose sum is then NULL for
// `ofJoined`. The alias is fixed, so append it once per statement.
QString variantsJoin(const QString& table) {
    return QStringLiteral(
               " LEFT JOIN (SELECT product_id, SUM(stock) AS stock FROM product_variants GROUP BY "
               "product_id) AS held_variants ON held_variants.product_id = %1.id")
        .arg(table);
}

QString ofJoined(const QString& table) {
    return QStringLiteral("COALESCE(held_variants.stock, %1.stock)").arg(table);
}

QString productColumns(const QString& table) {
    QStringList columns{table + QStringLiteral(".id")};
    // An empty product serves only for its column names, so a column added to `toMap` is selected
    // here too.
    const Row product = Product{}.toMap();
    for (const QString& column : product.columns())
        columns << (column == QStringLiteral("stock")
                        ? QString(of(table) + QStringLiteral(" AS stock"))
                        : QString(table + u'.' + column));
    return columns.join(QStringLiteral(", "));
}

}  // namespace ProductStock
