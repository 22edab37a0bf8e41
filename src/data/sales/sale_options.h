#pragma once

#include "data/models/sale_payment.h"

#include <QList>
#include <QString>

#include <optional>

// The checkout's figures for `SaleRepository::create`, each with its default.
struct SaleOptions {
    // Take the goods out of stock; a layaway or repair whose goods already left passes false.
    bool adjustStock = true;
    QString caiNumber;  // the fiscal number already drawn, empty for a ticket
    // The cash handed back to the customer. The payments keep what went to
    // the sale; the sale's `paid` keeps what the customer handed over.
    double change = 0;
    QString customerName;
    QString customerRtn;
    double discount = 0;  // on the whole sale, ISV included (redeemed points too)
    // False for a caller whose transaction is still open: it logs the sale with
    // `SaleRepository::logCreated` once it has committed.
    bool logActivity = true;
    QString note;
    // Used only without `payments`: the amount of the single payment; none is the whole total.
    std::optional<double> paid;
    QString paymentMethod = QStringLiteral("Efectivo");
    // The register's key for the sale, stored with it; empty for none.
    QString saleKey;
    QList<SalePayment> payments;
    int pointsRedeemed = 0;
    bool recordPayments = true;
    double tip = 0;
    std::optional<qint64> userId;
    QString userName;
};
