#include "data/stock/restock_repository.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/catalogue/product_stock.h"
#include "data/models/row_fields.h"
#include "db/app_exec.h"

#include <cmath>

namespace {

using F = RowFields;

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
constexpr int kDaysToListBelow = 10;
constexpr int kDaysToBuyFor = 21;

// A line's quantity in base units: a box of 12 sold once is 12 units of stock.
// A factor that is not above 0 is taken as 1, as the sale itself took it.
const QString kBaseQty =
    QStringLiteral("si.qty * (CASE WHEN si.unit_factor > 0 THEN si.unit_factor ELSE 1 END)");

// The moment `days` whole days of 24 hours before `now`, as sale dates are stored.
QString cutOff(const QDateTime& now, int days) {
    return DateTimeText::isoLocal(now.addSecs(-days * kSecondsPerDay));
}

BuySuggestion buySuggestionFrom(const Row& row) {
    BuySuggestion s;
    s.readProduct(row);
    s.minStock = F::number(row, QStringLiteral("min_stock"));
    s.soldPerDay = F::number(row, QStringLiteral("sold")) / RestockRepository::kSalesWindowDays;
    const bool sells = s.soldPerDay > 0;
    if (sells)
        s.daysLeft = s.stock / s.soldPerDay;
    // A product that sells is bought for three weeks of sales, even when only
    // its minimum listed it; one that does not is brought up to its minimum.
    const double target = sells ? s.soldPerDay * kDaysToBuyFor : s.minStock;
    s.suggestedQty = std::max(1.0, std::ceil(target - s.stock));
    return s;
}

IdleStock idleStockFrom(const Row& row, const QDateTime& now) {
    IdleStock s;
    s.readProduct(row);
    s.value = s.stock * s.cost;
    if (s.lastSale)
        s.daysQuiet = int(DateTimeText::wholeDays(*s.lastSale, now));
    else
        s.daysQuiet = RestockRepository::kIdleDays;
    return s;
}

}  // namespace

QList<BuySuggestion> RestockRepository::whatToBuy() const {
    // The window's sales (found by date first: CROSS JOIN keeps that order)
    // are aggregated per product; the listing rule and the order are the
    // database's, so only the listed products travel. The days left are
    // computed as the record computes them (stock / (sold / 30)).
    const QString sql =
        QStringLiteral(
            "SELECT p.id, p.code, p.name, p.category, p.cost, %4 AS stock, p.min_stock, "
            "COALESCE(w.sold, 0) AS sold, w.last_sale, "
            "CASE WHEN w.sold > 0 THEN COALESCE(%4, 0) / (w.sold / %1.0) END AS days_left "
            "FROM products p LEFT JOIN ("
            "SELECT si.product_id, SUM(%2) AS sold, MAX(s.date) AS last_sale "
            "FROM sales s CROSS JOIN sale_items si ON si.sale_id = s.id "
            "WHERE s.date >= ? AND s.voided_at = '' GROUP BY si.product_id"
            ") w ON w.product_id = p.id "
            "WHERE p.type = 'product' AND ("
            "(w.sold > 0 AND COALESCE(%4, 0) / (w.sold / %1.0) <= %3) "
            "OR (p.min_stock > 0 AND COALESCE(%4, 0) <= p.min_stock)) "
            "ORDER BY days_left IS NULL, days_left, p.name COLLATE NOCASE, p.name, p.id")
            .arg(kSalesWindowDays)
            .arg(kBaseQty)
            .arg(kDaysToListBelow)
            .arg(ProductStock::of(QStringLiteral("p")));
    QList<BuySuggestion> list;
    db().eachRow(sql, {cutOff(Clock::now(), kSalesWindowDays)},
                 [&list](const Row& row) { list << buySuggestionFrom(row); });
    return list;
}

QList<IdleStock> RestockRepository::deadStock() const {
    // Idle: its latest sale that is not voided (kept by the file's triggers)
    // is older than the cut-off, or there is none.
    const QString sql =
        QStringLiteral(
            "SELECT p.id, p.code, p.name, p.category, p.cost, %1 AS stock, k.date AS last_sale "
            "FROM products p%2 LEFT JOIN last_kept_sales_by_product k ON k.product_id = p.id "
            "WHERE p.type = 'product' AND %1 > 0 AND (k.date IS NULL OR k.date < ?) "
            "ORDER BY %1 * p.cost DESC, p.name COLLATE NOCASE, p.name, p.id")
            .arg(ProductStock::ofJoined(QStringLiteral("p")),
                 ProductStock::variantsJoin(QStringLiteral("p")));
    const QDateTime now = Clock::now();
    // Once in UTC, so that each row's days need only its own date converted.
    const QDateTime nowUtc = now.toUTC();
    QList<IdleStock> list;
    db().eachRow(sql, {cutOff(now, kIdleDays)},
                 [&list, &nowUtc](const Row& row) { list << idleStockFrom(row, nowUtc); });
    return list;
}
