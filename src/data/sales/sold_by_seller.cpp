#include "data/sales/sold_by_seller.h"

#include "core/included_tax.h"
#include "data/date_bounds.h"
#include "data/models/row_fields.h"
#include "data/sales/counted_sales.h"
#include "data/sales/sale_breakdown.h"
#include "data/sales/sale_line_cost.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"

#include <algorithm>

namespace {

using F = RowFields;

// Each counted sale for its subtotal, which holds neither its ISV nor the
// sale's discount. A taxed tip sits in the subtotal less its own ISV (the
// sale's tax beyond what its lines carry) and comes out of it; an untaxed one
// was never in it.
QString soldQuery(const QString& where) {
    return QStringLiteral(
               "SELECT user_id, MAX(name) AS name, COUNT(*) AS n, TOTAL(sold) AS sold, "
               "TOTAL(cost) AS cost FROM (SELECT s.user_id AS user_id, u.name AS name, "
               "s.subtotal - CASE WHEN %1 "
               "THEN s.tip - (s.tax - ROUND(TOTAL(si.tax), 2)) ELSE 0 END AS sold, "
               "COALESCE(%3, 0) AS cost "
               "FROM sales s LEFT JOIN sale_items si ON si.sale_id = s.id "
               "LEFT JOIN products p ON p.id = si.product_id LEFT JOIN users u ON u.id = "
               "s.user_id WHERE %2 GROUP BY +s.id) GROUP BY user_id")
        .arg(SaleBreakdown::sqlTipTaxed(QStringLiteral("s")), where,
             SaleLineCost::sum(QStringLiteral("si")));
}

// Each return of the period against a counted sale, with the part of its
// refund that carried ISV; the ISV is taken out per return, to the cent.
const QString kRefunded = QStringLiteral(
    "SELECT s.user_id AS user_id, MAX(u.name) AS name, TOTAL(ri.total) AS refunded, "
    "TOTAL(CASE WHEN ri.exempt = 0 THEN ri.total END) AS taxed, "
    "TOTAL(ri.qty * COALESCE(ri.unit_factor, 1) * COALESCE(p.cost, 0)) AS cost "
    "FROM returns r JOIN sales s ON s.id = r.sale_id "
    "JOIN return_items ri ON ri.return_id = r.id "
    "LEFT JOIN products p ON p.id = ri.product_id LEFT JOIN users u ON u.id = s.user_id "
    "WHERE %1 GROUP BY +r.id");

QString countedIn(const QString& dateColumn, const QDateTime& from, const QDateTime& to,
                  QVariantList& args) {
    return CountedSales::sale(QStringLiteral("s")) + QStringLiteral(" AND ") +
           dateRange(dateColumn, from, to, args);
}

SellerSold& sellerOf(QList<SellerSold>& sellers, const Row& row) {
    const std::optional<qint64> id = F::optionalId(row, QStringLiteral("user_id"));
    for (SellerSold& seller : sellers) {
        if (seller.userId == id)
            return seller;
    }
    SellerSold seller;
    seller.userId = id;
    seller.name = F::text(row, QStringLiteral("name"));
    sellers << seller;
    return sellers.last();
}

}  // namespace

QList<SellerSold> SoldBySeller::inPeriod(const QDateTime& from, const QDateTime& to) const {
    AppExec& exec = db();
    QList<SellerSold> sellers;
    QVariantList soldArgs;
    for (const Row& row :
         exec.rawQuery(soldQuery(countedIn(QStringLiteral("s.date"), from, to, soldArgs)),
                       soldArgs)) {
        SellerSold& seller = sellerOf(sellers, row);
        seller.sales = F::integer(row, QStringLiteral("n"));
        seller.sold = F::number(row, QStringLiteral("sold"));
        seller.soldCost = F::number(row, QStringLiteral("cost"));
    }
    QVariantList refundArgs;
    const Rows refunds =
        exec.rawQuery(kRefunded.arg(countedIn(QStringLiteral("r.date"), from, to, refundArgs)),
                      refundArgs);
    const double rate = refunds.isEmpty() ? 0 : BusinessRepository(&exec).get().taxRate;
    for (const Row& row : refunds) {
        SellerSold& seller = sellerOf(sellers, row);
        seller.refunded += F::number(row, QStringLiteral("refunded")) -
                           IncludedTax::in(F::number(row, QStringLiteral("taxed")), rate);
        seller.refundedCost += F::number(row, QStringLiteral("cost"));
    }
    std::stable_sort(sellers.begin(), sellers.end(), [](const SellerSold& a, const SellerSold& b) {
        return a.netSales() > b.netSales();
    });
    return sellers;
}
