#pragma once

#include "core/clock.h"
#include "data/models/sale.h"
#include "db/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A sale on credit as the receivables see it: with its customer's name,
// phone and own credit term, and the late charges added to it.
struct ReceivableRow {
    Sale sale;
    QString customerName;  // "Consumidor Final" without a registered customer
    std::optional<qint64> customerId;
    QString customerPhone;
    int custDays = 0;
    double charges = 0;

    // A sale row with `registered_name`, `customer_phone`, `cust_days` and `charges`.
    static ReceivableRow fromMap(const Row& row);

    // Total and charges less what was paid, never below 0.
    double owed() const;
    // The sale's moment plus the customer's days when set, else the general term.
    QDateTime dueDate(int defaultDays) const;
    qint64 daysLate(int defaultDays, const QDateTime& now = Clock::now()) const;
    bool isOverdue(int defaultDays, const QDateTime& now = Clock::now()) const;
};
