#include "data/finance/commission_repository.h"

#include "core/date_time_text.h"
#include "data/models/app_user.h"
#include "data/models/row_fields.h"
#include "data/sales/sale_line_cost.h"
#include "db/app_exec.h"

#include <algorithm>

namespace {

// Lines of the seller's sales in the period; a voided sale counts for nothing.
const QString kSold =
    QStringLiteral(
        "SELECT COUNT(DISTINCT s.id) AS n, COALESCE(SUM(si.total - si.tax), 0) AS neto, "
        "COALESCE(%1, 0) AS costo FROM sales s JOIN sale_items si ON si.sale_id = s.id "
        "LEFT JOIN products p ON p.id = si.product_id "
        "WHERE s.user_id = ? AND s.voided_at = '' AND s.date >= ? AND s.date <= ?")
        .arg(SaleLineCost::sum(QStringLiteral("si")));

// Returns taken in the period against the seller's sales, whenever sold.
// Read from the period's returns ("+" keeps the seller's index of sales out
// of it): they are few beside the seller's sales of every year.
const QString kReturned = QStringLiteral(
    "SELECT COALESCE(SUM(ri.total), 0) AS devuelto, "
    "COALESCE(SUM(ri.qty * COALESCE(ri.unit_factor, 1) * COALESCE(p.cost, 0)), 0) AS costoDev "
    "FROM returns r JOIN return_items ri ON ri.return_id = r.id "
    "JOIN sales s ON s.id = r.sale_id "
    "LEFT JOIN products p ON p.id = ri.product_id "
    "WHERE +s.user_id = ? AND s.voided_at = '' AND r.date >= ? AND r.date <= ?");

CommissionRow settle(const AppUser& user, const Row& sold, const Row& returned) {
    CommissionRow row;
    row.userId = user.id.value_or(0);
    row.name = user.name;
    row.percent = user.commissionPercent;
    row.base = user.commissionBase;
    row.sales = sold.toInt(QStringLiteral("n"));
    row.netSales =
        sold.toDouble(QStringLiteral("neto")) - returned.toDouble(QStringLiteral("devuelto"));
    row.profit = row.netSales - (sold.toDouble(QStringLiteral("costo")) -
                                 returned.toDouble(QStringLiteral("costoDev")));
    const double base =
        user.commissionBase == CommissionRepository::kProfitBase ? row.profit : row.netSales;
    row.commission = base > 0 ? base * row.percent / 100 : 0;
    return row;
}

}  // namespace

QList<CommissionRow> CommissionRepository::liquidation(const QDateTime& from,
                                                       const QDateTime& to) const {
    AppExec& exec = db();
    const QList<AppUser> users = RowFields::mapAll<AppUser>(
        exec.rawQuery(QStringLiteral("SELECT * FROM users WHERE commission_percent > 0")));
    QList<CommissionRow> rows;
    if (users.isEmpty())
        return rows;
    const QString fromText = DateTimeText::isoLocal(from);
    const QString toText = DateTimeText::isoLocal(to);
    for (const AppUser& user : users) {
        const QVariantList args{user.id.value_or(0), fromText, toText};
        const Rows sold = exec.rawQuery(kSold, args);
        const Rows returned = exec.rawQuery(kReturned, args);
        rows << settle(user, sold.value(0), returned.value(0));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const CommissionRow& a, const CommissionRow& b) {
        return a.commission > b.commission;
    });
    return rows;
}
