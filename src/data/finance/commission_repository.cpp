/*
 * Works out what each user with a percentage above 0 earns over a period. The users are read
 * first, then the sales already grouped by seller; each user is matched to a seller by id and
 * settled into one row, and the rows are sorted last. Everything here only reads.
 */
#include "data/finance/commission_repository.h"

#include "data/models/app_user.h"
#include "data/models/row_fields.h"
#include "data/sales/sold_by_seller.h"
#include "db/app_exec.h"

#include <algorithm>

namespace {

CommissionRow settle(const AppUser& user, const SellerSold& sold) {
    CommissionRow row;
    row.userId = user.id.value_or(0);
    row.name = user.name;
    row.percent = user.commissionPercent;
    row.base = user.commissionBase;
    row.sales = sold.sales;
    row.netSales = sold.netSales();
    row.profit = row.netSales - (sold.soldCost - sold.refundedCost);
    // Anything but kProfitBase in the user's base falls back to net sales.
    const double base =
        user.commissionBase == CommissionRepository::kProfitBase ? row.profit : row.netSales;
    // A base of 0 or less earns 0, never a negative commission: at 5 percent, 1000 gives 50 and
    // -200 gives 0.
    row.commission = base > 0 ? base * row.percent / 100 : 0;
    return row;
}

// A user who sold nothing gets a default SellerSold, and so still has a row.
SellerSold soldBy(const QList<SellerSold>& sellers, const std::optional<qint64>& userId) {
    const auto found =
        std::find_if(sellers.cbegin(), sellers.cend(),
                     [&](const SellerSold& seller) { return seller.userId == userId; });
    return found == sellers.cend() ? SellerSold{} : *found;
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
    const QList<SellerSold> sellers = SoldBySeller(&exec).inPeriod(from, to);
    for (const AppUser& user : users)
        rows << settle(user, soldBy(sellers, user.id));
    // The stable sort leaves equal commissions in the order the users were read.
    std::stable_sort(rows.begin(), rows.end(), [](const CommissionRow& a, const CommissionRow& b) {
        return a.commission > b.commission;
    });
    return rows;
}
