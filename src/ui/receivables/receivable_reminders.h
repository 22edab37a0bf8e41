#pragma once

#include "data/models/receivable_row.h"

#include <QList>
#include <QString>

#include <optional>

// The WhatsApp texts that ask a customer to pay: the reminder of one invoice
// and the statement of all of a customer's open ones.
class ReceivableReminders {
public:
    struct Message {
        QString phone;
        QString text;
    };

    static QString reminder(const ReceivableRow& row, int creditDays, const QString& business);
    // The customer's invoices that still owe something, oldest first.
    static QList<ReceivableRow> openInvoicesOf(const QList<ReceivableRow>& rows,
                                               const QString& customer);
    // To the first of those phones WhatsApp takes; none without open invoices.
    static std::optional<Message> statement(const QList<ReceivableRow>& rows,
                                            const QString& customer, int creditDays,
                                            const QString& business);
};
