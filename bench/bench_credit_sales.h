#pragma once

#include "db/app_exec.h"

// Puts the seeded sales of a company on credit: every 20th with 40 % paid, for
// one of 500 customers of 0, 15 or 45 days (one in seven without customer);
// every 400th, 1 of them, a voided sale keeping its 'credit' as a void does;
// and a late charge of 25 on every `chargeEvery`-th sale.
namespace BenchCreditSales {

inline constexpr int kCustomers = 500;

inline void putOnCredit(AppDb& db, int chargeEvery) {
    db.transaction([chargeEvery](AppExec& exec) {
        exec.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < ?1) "
                           "INSERT INTO customers (name, phone, credit_days) "
                           "SELECT printf('Cliente %03d', i), printf('9%03d-0000', i), "
                           "CASE i % 3 WHEN 0 THEN 0 WHEN 1 THEN 15 ELSE 45 END FROM n"),
            {kCustomers});
        exec.execute(
            QStringLiteral("UPDATE sales SET status = 'credit', paid = round(total * 0.4, 2), "
                           "customer_id = CASE WHEN id % 7 = 0 THEN NULL "
                           "ELSE (SELECT MIN(id) FROM customers) + id % ?1 END "
                           "WHERE id % 20 = 0"),
            {kCustomers});
        exec.execute(QStringLiteral("UPDATE sales SET status = 'credit' WHERE id % 400 = 1"));
        exec.execute(
            QStringLiteral("INSERT INTO sale_charges (sale_id, date, amount, note) "
                           "SELECT id, date, 25, 'Recargo por mora' FROM sales WHERE id % ? = 0"),
            {chargeEvery});
    });
}

}  // namespace BenchCreditSales
