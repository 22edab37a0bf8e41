#pragma once

#include "bench_catalogue.h"
#include "core/date_time_text.h"
#include "db/app_exec.h"

#include <QDateTime>
#include <QString>

// Two years of sales on a `BenchCatalogue` company, written by the database
// itself in three statements (200,000 sales with their 600,000 lines take
// about seven seconds). Products 1 to `products` must exist, as
// `BenchCatalogue::seed` makes them. Sale n of `sales` falls at an even step over the `kDays`
// days that end at `last`; it has 1 to 5 lines (3 on average). Half of the
// lines go to the tenth of the catalogue that sells most, the others anywhere,
// so some products never sell. A line of a product with a box (every fifth,
// `BenchCatalogue::presentationCode`) is sold by the box of 12 one time in
// three (`unit_factor` 12, the quantity in boxes); every `kEveryNthIsVoided`th
// sale is voided. The sale's total is the sum of its lines, its method cash
// (no rows in sale_payments).
class BenchSales {
public:
    static constexpr int kDays = 730;
    static constexpr int kMaxLines = 5;
    static constexpr int kEveryNthIsVoided = 40;
    static constexpr int kBoxFactor = 12;

    static void seed(AppDb& db, int sales, int products, const QDateTime& last) {
        db.transaction([&](AppExec& exec) {
            const qint64 before = lastSaleId(exec);
            exec.execute(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i + 1 < ?1) "
                               "INSERT INTO sales (reference, date, payment_method, voided_at, "
                               "void_reason) "
                               "SELECT printf('V-B%07d', i + 1), d, 'Efectivo', "
                               "CASE WHEN i % ?3 = 0 THEN d ELSE '' END, "
                               "CASE WHEN i % ?3 = 0 THEN 'Cobro equivocado' ELSE '' END "
                               "FROM (SELECT i, strftime('%Y-%m-%dT%H:%M:%f', "
                               "julianday(?2) - (?1 - 1 - i) * (?4 * 1.0) / ?1) AS d FROM n)"),
                {sales, DateTimeText::isoLocal(last), kEveryNthIsVoided, kDays});
            exec.execute(
                QStringLiteral(
                    "WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j + 1 "
                    "< ?3), "
                    "line AS (SELECT s.id AS sale_id, (s.id * 2654435761 + k.j * 40503) % "
                    "4294967291 AS h FROM sales s JOIN k ON k.j <= (s.id * 7) % ?3 "
                    "WHERE s.id > ?1), "
                    "picked AS (SELECT sale_id, h, 1 + CASE WHEN h % 2 = 0 THEN (h / 2) % "
                    "max(?2 / 10, 1) ELSE (h / 2) % ?2 END AS product_id FROM line), "
                    "sized AS (SELECT sale_id, product_id, 1 + (h / 7) % 3 AS qty, "
                    "CASE WHEN (product_id - 1) % ?4 = 0 AND (h / 5) % 3 = 0 THEN ?5 ELSE 1 "
                    "END AS factor FROM picked) "
                    "INSERT INTO sale_items (sale_id, product_id, code, name, qty, price, total, "
                    "list_price, unit_name, unit_factor) "
                    "SELECT z.sale_id, p.id, p.code, p.name, z.qty, p.price * z.factor, "
                    "z.qty * p.price * z.factor, p.price * z.factor, "
                    "CASE WHEN z.factor > 1 THEN 'Caja' ELSE '' END, z.factor "
                    "FROM sized z JOIN products p ON p.id = z.product_id "
                    "ORDER BY z.sale_id"),
                {before, products, kMaxLines, BenchCatalogue::kEveryNthHasAPresentation,
                 kBoxFactor});
            exec.execute(QStringLiteral(
                             "UPDATE sales SET subtotal = t.total, total = t.total, paid = t.total "
                             "FROM (SELECT sale_id, SUM(total) AS total FROM sale_items "
                             "WHERE sale_id > ?1 GROUP BY sale_id) t WHERE sales.id = t.sale_id"),
                         {before});
        });
    }

private:
    static qint64 lastSaleId(AppExec& exec) {
        const Rows rows =
            exec.rawQuery(QStringLiteral("SELECT COALESCE(MAX(id), 0) AS id FROM sales"));
        return rows.isEmpty() ? 0 : rows.first().toInt(QStringLiteral("id"));
    }
};
