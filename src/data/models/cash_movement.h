#pragma once

#include "data/models/column_record.h"
#include "db/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Money put into or taken out of the drawer by hand, one row of
// `cash_movements`. Only "Efectivo" movements change the expected cash.
struct CashMovement : ColumnRecord<CashMovement> {
    static inline const QString kIncome = QStringLiteral("income");
    static inline const QString kExpense = QStringLiteral("expense");
    // The category of the cash a return hands back: a refund, not a cost of
    // the business, so it is shown and summed apart from the expenses.
    static inline const QString kRefundCategory = QStringLiteral("Devolución");

    std::optional<qint64> id;
    std::optional<qint64> registerId;
    QDateTime date;
    QString type = kExpense;
    QString category;
    QString method = QStringLiteral("Efectivo");
    double amount = 0;
    QString note;
    std::optional<qint64> userId;
    // Read, never stored: the number of the sale a refund belongs to.
    QString refundedSale;

    // Its row, column by column: what fromMap reads and toMap writes.
    static const RecordColumns<CashMovement>& columns();

    bool isExpense() const { return type == kExpense; }
    bool isRefund() const { return isExpense() && category == kRefundCategory; }
};
