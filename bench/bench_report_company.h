#pragma once

#include "bench_catalogue.h"
#include "bench_sales.h"
#include "commission_sellers.h"
#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "sized_companies.h"

#include <QDateTime>

// What the reports read, on a `BenchCatalogue` company of `products`
// products: the `BenchSales` sales and lines ending at `last`, dealt out to
// `CommissionSellers` with their returns, given the figures a checkout
// writes (one product in ten exempt, ISV 15 on the others, a 5 % discount on
// one sale in seven spread into the line taxes, a tip of 10 on one in nine,
// one payment per sale, cash or card), 5,000 purchases of four lines over
// the year before `last` (one purchase in five with a line of no product),
// and a year of stock losses, other movements and transfers. Written by the
// database itself, statement by statement, for the findings, reports page,
// report files and dashboard benchmarks alike.
class BenchReportCompany {
public:
    static constexpr double kTaxRate = 15;
    static constexpr int kPurchases = 5'000;
    static constexpr int kPurchaseLines = 4;
    static constexpr int kMoves = 40'000;
    static constexpr int kTransfers = 1'000;
    static constexpr int kTransferLines = 5;

    // The company open in `folder` with `products` products and `sales` sales
    // ending a minute ago: what every report benchmark opens on.
    static void fill(const QString& folder, int products, int sales) {
        SizedCompanies(folder).open(products);
        seed(LocalDb::instance().database(), sales, products, Clock::now().addSecs(-60));
    }

    static void seed(AppDb& db, int sales, int products, const QDateTime& last) {
        BenchSales::seed(db, sales, products, last);
        CommissionSellers::shape(db);
        const QString lastText = DateTimeText::isoLocal(last);
        db.transaction([&](AppExec& exec) {
            exec.execute(QStringLiteral("UPDATE business SET tax_rate = ?"), {kTaxRate});
            exec.execute(QStringLiteral(
                "UPDATE products SET cost = ROUND(price * 0.6, 2), exempt = (id % 10 = 0), "
                "location = 'Pasillo ' || (id % 12)"));
            exec.execute(
                QStringLiteral("UPDATE sale_items SET exempt = p.exempt FROM products p "
                               "WHERE p.id = sale_items.product_id"));
            exec.execute(QStringLiteral(
                "UPDATE sales SET discount = CASE WHEN id % 7 = 0 THEN ROUND(subtotal * 0.05, 2) "
                "ELSE 0 END, tip = CASE WHEN id % 9 = 0 THEN 10 ELSE 0 END"));
            exec.execute(
                QStringLiteral(
                    "UPDATE sale_items SET tax = CASE WHEN sale_items.exempt = 1 THEN 0 ELSE "
                    "sale_items.total * f.factor * ?1 / (100 + ?1) END FROM (SELECT id, "
                    "COALESCE((subtotal - discount) / NULLIF(subtotal, 0), 1) AS factor "
                    "FROM sales) f WHERE f.id = sale_items.sale_id"),
                {kTaxRate});
            exec.execute(QStringLiteral(
                "UPDATE sales SET tax = t.tax, total = subtotal - discount + tip, "
                "paid = subtotal - discount + tip FROM (SELECT sale_id, ROUND(SUM(tax), 2) AS tax "
                "FROM sale_items GROUP BY sale_id) t WHERE sales.id = t.sale_id"));
            exec.execute(QStringLiteral(
                "INSERT INTO sale_payments (sale_id, date, method, amount) SELECT id, date, "
                "CASE WHEN id % 3 = 0 THEN 'Tarjeta' ELSE 'Efectivo' END, total FROM sales"));
            exec.execute(QStringLiteral(
                "UPDATE returns SET total = (SELECT COALESCE(SUM(total), 0) FROM return_items "
                "WHERE return_id = returns.id)"));
            seedPurchases(exec, products, lastText);
            seedMoves(exec, products, lastText);
            seedTransfers(exec, products, lastText);
        });
    }

private:
    static QString yearStep(const char* count) {
        return QStringLiteral("strftime('%Y-%m-%dT%H:%M:%f', julianday(?2) - i * 365.0 / %1)")
            .arg(QLatin1String(count));
    }

    static void seedPurchases(AppExec& exec, int products, const QString& last) {
        exec.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i + 1 < ?1) "
                                    "INSERT INTO purchases (reference, date, supplier) "
                                    "SELECT 'C-' || i, ") +
                         yearStep("?1") + QStringLiteral(", 'Proveedor ' || (i % 50) FROM n"),
                     {kPurchases, last});
        exec.execute(
            QStringLiteral(
                "WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j + 1 < ?1), "
                "line AS (SELECT pu.id AS purchase_id, k.j AS j, 1 + (pu.id * 7919 + k.j * "
                "104729) % ?2 AS product_id FROM purchases pu JOIN k) "
                "INSERT INTO purchase_items (purchase_id, product_id, code, name, qty, cost, "
                "total, landed_cost) "
                "SELECT l.purchase_id, CASE WHEN l.j = ?1 - 1 AND l.purchase_id % 5 = 0 THEN "
                "NULL ELSE p.id END, p.code, p.name, 1 + l.j, p.cost, (1 + l.j) * p.cost, "
                "ROUND(p.cost * 1.08, 2) FROM line l JOIN products p ON p.id = l.product_id "
                "ORDER BY l.purchase_id"),
            {kPurchaseLines, products});
        exec.execute(QStringLiteral(
            "UPDATE purchases SET total = t.total, paid = t.total FROM (SELECT purchase_id, "
            "SUM(total) AS total FROM purchase_items GROUP BY purchase_id) t "
            "WHERE purchases.id = t.purchase_id"));
    }

    // Losses by count, batch and adjustment among purchases and sales.
    static void seedMoves(AppExec& exec, int products, const QString& last) {
        exec.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i + 1 < ?1) "
                           "INSERT INTO stock_moves (product_id, code, date, kind, qty) "
                           "SELECT p.id, p.code, ") +
                yearStep("?1") +
                QStringLiteral(", CASE i % 5 WHEN 0 THEN 'audit' WHEN 1 THEN 'batch' "
                               "WHEN 2 THEN 'manual' WHEN 3 THEN 'purchase' ELSE 'sale' END, "
                               "CASE WHEN i % 5 = 3 THEN 10 ELSE -1 - i % 3 END "
                               "FROM n JOIN products p ON p.id = 1 + (i * 7919) % ?3"),
            {kMoves, last, products});
    }

    static void seedTransfers(AppExec& exec, int products, const QString& last) {
        exec.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i + 1 < ?1) "
                           "INSERT INTO transfers (reference, date, direction, status) "
                           "SELECT 'T-' || i, ") +
                yearStep("?1") +
                QStringLiteral(", CASE WHEN i % 4 = 0 THEN 'in' ELSE 'out' END, "
                               "CASE i % 3 WHEN 0 THEN 'sent' WHEN 1 THEN 'received' "
                               "ELSE 'cancelled' END FROM n"),
            {kTransfers, last});
        exec.execute(
            QStringLiteral(
                "WITH RECURSIVE k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j + 1 < ?1) "
                "INSERT INTO transfer_items (transfer_id, code, name, qty, received_qty, "
                "damaged_qty) SELECT t.id, p.code, p.name, 10, 9, 1 FROM transfers t JOIN k "
                "JOIN products p ON p.id = 1 + (t.id * 104729 + k.j * 7919) % ?2"),
            {kTransferLines, products});
    }
};
