#pragma once

#include "core/stock_sufficiency.h"
#include "selling/cart_line.h"

#include <QList>
#include <QString>

#include <optional>

class AppExec;

// What a register's sale needs in stock that its own check found covered:
// the principal PC holds it against the stock as it stands when the sale is
// recorded, so that another register's sale in between is not sold twice
// without the cashier knowing. Shortages the cashier already accepted are
// left out.
class StockGuard {
public:
    struct Need {
        qint64 productId = 0;
        std::optional<qint64> variantId;
        QString name;
        double quantity = 0;  // base units, the cart's lines of one key summed
    };

    // The needs of `lines`, each with the stock it was checked against: the
    // products and variants kept in stock whose stock covered them.
    static StockGuard of(const QList<CartLine>& lines);

    const QList<Need>& needs() const { return needs_; }
    void add(const Need& need) { needs_.append(need); }
    bool isEmpty() const { return needs_.isEmpty(); }
    // The needs that the stock read now on `exec` no longer covers.
    QList<Shortage> shortagesOn(AppExec& exec) const;
    QList<qint64> productIds() const;
    QList<qint64> variantIds() const;

private:
    QList<Need> needs_;
};
