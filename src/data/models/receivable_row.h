#pragma once

#include "data/models/credit_figures.h"
#include "data/models/sale.h"
#include "db/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A sale on credit as the receivables see it: with its customer's name,
// phone and own credit term, and the late charges added to it.
struct ReceivableRow : CreditFigures<ReceivableRow> {
    Sale sale;
    QString customerName;  // "Consumidor Final" without a registered customer
    std::optional<qint64> customerId;
    QString customerPhone;
    int custDays = 0;

    // A sale row with `registered_name`, `customer_phone`, `cust_days` and `charges`.
    static ReceivableRow fromMap(const Row& row);

    const Sale& document() const { return sale; }
    // The sale's moment plus the customer's days when set, else the general term.
    QDateTime dueDate(int defaultDays) const;
};
