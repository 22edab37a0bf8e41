/*
 * Works out, for each product bought in a period, the units bought, what the invoice and the
 * landed cost add up to, and the units lost. Purchases are read first and decide which codes get a
 * row; the losses of the same period are then gathered by code and matched to them. The two meet
 * only through the product code.
 */
#include "data/reports/real_cost_repository.h"

#include "data/date_bounds.h"
#include "data/models/row_fields.h"
#include "data/models/stock_move.h"
#include "data/models/transfer_row.h"
#include "db/app_exec.h"

#include <QHash>

#include <algorithm>

namespace {

// At least 1 % of what was bought is always left to sell.
constexpr double kMostLost = 0.99;

}  // namespace

QList<RealCostRow> RealCostRepository::report(const QDateTime& from, const QDateTime& to) const {
    QVariantList args;
    const QString range = dateRange(QStringLiteral("pu.date"), from, to, args);
    // Units are multiplied by the unit factor, but money is not, because the cost belongs to the
    // unit bought: 2 boxes of 12 at 120 each give 24 units and an invoice total of 240.
    const Rows bought = db().rawQuery(
        QStringLiteral("SELECT pi.code AS code, p.name AS name, p.price AS price, "
                       "p.exempt AS exempt, SUM(pi.qty * COALESCE(pi.unit_factor, 1)) AS units, "
                       "SUM(pi.qty * pi.cost) AS invoice, SUM(pi.qty * pi.landed_cost) AS landed "
                       "FROM purchases pu JOIN purchase_items pi ON pi.purchase_id = pu.id "
                       "JOIN products p ON p.code = pi.code WHERE ") +
            range + QStringLiteral(" GROUP BY pi.code"),
        args);
    // With nothing bought there is no row for a loss to join, so the loss queries are skipped.
    if (bought.isEmpty())
        return {};
    const QHash<QString, double> lost = lostUnits(from, to);
    QList<RealCostRow> rows;
    rows.reserve(bought.size());
    for (const Row& row : bought) {
        RealCostRow r;
        r.code = RowFields::text(row, QStringLiteral("code"));
        r.name = RowFields::text(row, QStringLiteral("name"), r.code);
        r.price = RowFields::number(row, QStringLiteral("price"));
        r.exempt = RowFields::flag(row, QStringLiteral("exempt"));
        r.boughtUnits = RowFields::number(row, QStringLiteral("units"));
        r.invoiceTotal = RowFields::number(row, QStringLiteral("invoice"));
        r.landedTotal = RowFields::number(row, QStringLiteral("landed"));
        // With 24 units bought the cap is 23.76, so a loss of 30 counts as 23.76. A net loss below
        // zero, as when more arrived than was sent, counts as 0. The cap is kept from going
        // negative because std::clamp needs its upper bound no lower than its lower one.
        const double cap = r.boughtUnits > 0 ? r.boughtUnits * kMostLost : 0;
        r.lostUnits = std::clamp(lost.value(r.code, 0), 0.0, cap);
        rows << r;
    }
    return rows;
}

// Adds two sources into one figure per code: negative stock adjustments and shortfalls of outgoing
// transfers.
QHash<QString, double> RealCostRepository::lostUnits(const QDateTime& from,
                                                     const QDateTime& to) const {
    QHash<QString, double> lost;
    // The three kinds go in before the date bounds, as their question marks come first in the
    // statement.
    QVariantList args{MoveKind::audit, MoveKind::batch, MoveKind::manual};
    const QString moves = dateRange(QStringLiteral("date"), from, to, args);
    // Only decreases are read, with their sign turned: an adjustment of -3 is 3 lost, and a later
    // one of +5 does not cancel it.
    for (const Row& row :
         db().rawQuery(QStringLiteral("SELECT code, SUM(-qty) AS lost FROM stock_moves "
                                      "WHERE kind IN (?, ?, ?) AND qty < 0 AND ") +
                           moves + QStringLiteral(" GROUP BY code"),
                       args))
        lost[RowFields::text(row, QStringLiteral("code"))] +=
            RowFields::number(row, QStringLiteral("lost"));
    // What left for another branch and never arrived, or arrived damaged.
    args = {TransferRow::kReceived, TransferRow::kOut};
    const QString sent = dateRange(QStringLiteral("t.date"), from, to, args);
    // Of 10 sent, 8 received and 1 of those damaged, 2 + 1 = 3 are lost. Only transfers already
    // received count, since goods still on the way are not yet missing.
    for (const Row& row : db().rawQuery(
             QStringLiteral("SELECT ti.code AS code, "
                            "SUM((ti.qty - ti.received_qty) + ti.damaged_qty) AS lost "
                            "FROM transfers t JOIN transfer_items ti ON ti.transfer_id = t.id "
                            "WHERE t.status = ? AND t.direction = ? AND ") +
                 sent + QStringLiteral(" GROUP BY ti.code"),
             args))
        lost[RowFields::text(row, QStringLiteral("code"))] +=
            RowFields::number(row, QStringLiteral("lost"));
    return lost;
}
