#pragma once

#include "db/app_exec.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The sellers of a `BenchSales` company: ten commissioned users (1 % to
// 5.5 %, every other one on profit) with the sales dealt out among them in
// turn, and one line of every hundredth sale returned on the day it was sold.
// The sales end at `kLast`, so the bare statements can name the year before it.
class CommissionSellers {
public:
    static constexpr int kSellers = 10;
    static constexpr int kEveryNthIsReturned = 100;

    static inline const QDateTime kLast{QDate(2026, 6, 30), QTime(18, 0)};
    static inline const QDateTime kYearFrom{QDate(2025, 7, 1), QTime(0, 0)};
    static inline const QDateTime kYearTo{QDate(2026, 6, 30), QTime(23, 59, 59, 999)};

    // The id of the first seller; the others follow it.
    static qint64 shape(AppDb& db) {
        qint64 first = 0;
        db.transaction([&first](AppExec& exec) {
            for (int i = 0; i < kSellers; ++i) {
                const qint64 id =
                    exec.insert(QStringLiteral("users"),
                                {{QStringLiteral("name"), QStringLiteral("Vendedor %1").arg(i)},
                                 {QStringLiteral("username"), QStringLiteral("vendedor%1").arg(i)},
                                 {QStringLiteral("pin"), QStringLiteral("x")},
                                 {QStringLiteral("commission_percent"), 1.0 + i * 0.5},
                                 {QStringLiteral("commission_base"),
                                  i % 2 ? QStringLiteral("profit") : QStringLiteral("sales")}});
                first = first ? first : id;
            }
            exec.execute(QStringLiteral("UPDATE sales SET user_id = ?1 + id % ?2"),
                         {first, kSellers});
            exec.execute(QStringLiteral("INSERT INTO returns (reference, date, sale_id) "
                                        "SELECT 'D-' || id, date, id FROM sales WHERE id % ?1 = 0"),
                         {kEveryNthIsReturned});
            exec.execute(QStringLiteral(
                "INSERT INTO return_items (return_id, sale_id, product_id, code, name, qty, price, "
                "total, unit_factor) "
                "SELECT r.id, si.sale_id, si.product_id, si.code, si.name, si.qty, si.price, "
                "si.total, si.unit_factor FROM returns r JOIN sale_items si ON si.id = "
                "(SELECT MIN(id) FROM sale_items WHERE sale_id = r.sale_id)"));
        });
        return first;
    }
};
