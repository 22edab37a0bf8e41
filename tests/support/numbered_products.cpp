/*
 * Fills the products table with generated rows in one recursive SQL statement.
 */
#include "support/numbered_products.h"

#include "db/app_exec.h"

void addNumberedProducts(AppExec& exec, int count, double stock, double minStock) {
    // The first row precedes the test on i, so a count of 0 still adds one. Row 45 gets Cat 5 and
    // price 55.
    exec.execute(QStringLiteral(
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO products (code, name, category, price, stock, min_stock) "
                     "SELECT 'NP-' || i, 'Producto ' || i, 'Cat ' || (i % 40), 10 + i % 90, ?, ? "
                     "FROM n"),
                 {count, stock, minStock});
}
