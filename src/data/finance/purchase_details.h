#pragma once

#include <QString>

#include <optional>

// What a purchase carries beside its lines and payment.
struct PurchaseDetails {
    double freight = 0;  // shared out over the lines' landed costs, never owed to the supplier
    QString supplier;    // the supplier's name, stored and named in the log
    std::optional<qint64> userId;
    QString userName;  // written unchanged on the log entry and every stock movement
};
