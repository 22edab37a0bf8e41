/*
 * Builds the WhatsApp texts that ask for payment from rows already read, without sending anything.
 * A reminder needs one row; a statement first narrows the rows to one customer's open invoices,
 * then picks a phone and adds up what is owed.
 */
#include "ui/receivables/receivable_reminders.h"

#include "core/money.h"
#include "core/whatsapp.h"
#include "core/whatsapp_messages.h"

#include <algorithm>

QString ReceivableReminders::reminder(const ReceivableRow& row, int creditDays,
                                      const QString& business) {
    // The last figure includes the late charges: a sale of 1000 with 50 of charges is told as
    // 1050.
    return WhatsAppMessages::cobro(row.customerName, static_cast<int>(row.daysLate(creditDays)),
                                   row.sale.reference, row.sale.date.date(), business,
                                   row.dueDate(creditDays).date(), row.sale.paid, row.owed(),
                                   row.sale.total + row.charges);
}

// Customers are matched by exact name, and a balance within the tolerance counts as paid.
QList<ReceivableRow> ReceivableReminders::openInvoicesOf(const QList<ReceivableRow>& rows,
                                                         const QString& customer) {
    QList<ReceivableRow> open;
    for (const ReceivableRow& row : rows)
        if (row.customerName == customer && row.owed() > Money::kPaidTolerance)
            open.append(row);
    // Stable, so invoices of the same moment keep the order of the rows.
    std::stable_sort(open.begin(), open.end(), [](const ReceivableRow& a, const ReceivableRow& b) {
        return a.sale.date < b.sale.date;
    });
    return open;
}

std::optional<ReceivableReminders::Message> ReceivableReminders::statement(
    const QList<ReceivableRow>& rows, const QString& customer, int creditDays,
    const QString& business) {
    const QList<ReceivableRow> open = openInvoicesOf(rows, customer);
    if (open.isEmpty())
        return std::nullopt;
    const auto reachable = std::find_if(open.begin(), open.end(), [](const ReceivableRow& row) {
        return WhatsApp::sePuede(row.customerPhone);
    });
    QList<WhatsAppMessages::Factura> invoices;
    double total = 0;
    for (const ReceivableRow& row : open) {
        invoices.append({row.sale.reference, row.sale.date, row.owed(), row.isOverdue(creditDays)});
        total += row.owed();
    }
    // Without a reachable phone the oldest invoice's is used; the early return above guarantees
    // that there is a first one.
    return Message{(reachable != open.end() ? *reachable : open.first()).customerPhone,
                   WhatsAppMessages::estadoDeCuenta(customer, invoices, business, total)};
}
