#pragma once

#include <QString>

#include <optional>

// What one seller sold in a period: the figure commissions are paid on and
// the reports rank sellers by. Amounts keep full precision.
struct SellerSold {
    std::optional<qint64> userId;  // none for the sales saved without a seller
    QString name;                  // the user's name as stored; empty without one
    qint64 sales = 0;              // counted sales dated in the period
    double sold = 0;               // those sales without ISV, discount or tip
    double soldCost = 0;           // their goods at present cost, in base units
    double refunded = 0;  // refunds of the period against the seller's counted sales, without ISV
    double refundedCost = 0;

    double netSales() const { return sold - refunded; }
};
