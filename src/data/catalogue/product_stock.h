#pragma once

#include <QString>

// A product's stock as every list, card, alert, suggestion and report counts
// it: a product with variants holds its stock in them (the till sells only a
// variant of it, and only its variants' stock moves with a sale), so its stock
// is their sum; any other product's is its own column. The sum is read where
// the stock is read, never stored: a sale made on any register, of any
// version, keeps it true.
namespace ProductStock {

// The SQL expression for the stock of the `products` row named `table`
// (a table name or alias).
QString of(const QString& table);
// The same figure for a whole list, where a row uses it more than once: the
// join of every product's variants' sum (read once for the statement) to
// append after the `products` row named `table`, and the expression over it.
QString variantsJoin(const QString& table);
QString ofJoined(const QString& table);
// Every column `Product::fromMap` reads, of the row named `table`, with the
// stock given by `of`: the column list for a whole product.
QString productColumns(const QString& table);

}  // namespace ProductStock
