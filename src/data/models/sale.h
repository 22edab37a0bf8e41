#pragma once

#include "data/models/column_record.h"
#include "data/models/document_header.h"
#include "data/models/sale_item.h"

#include <QList>
#include <QString>

#include <optional>

// The header of a sale, one row of `sales`. Amounts include ISV; a voided sale
// keeps its row, its numbers and its amounts.
struct Sale : DocumentHeader, ColumnRecord<Sale> {
    static inline const QString kPaid = QStringLiteral("paid");
    static inline const QString kCredit = QStringLiteral("credit");

    std::optional<qint64> customerId;
    std::optional<qint64> userId;
    double subtotal = 0;
    double discount = 0;
    double tax = 0;
    double total = 0;
    double paid = 0;
    QString paymentMethod = QStringLiteral("Efectivo");
    QString caiNumber;
    QString status = kPaid;
    QString note;
    QString customerName;
    QString customerRtn;
    QString voidedAt;
    QString voidReason;
    std::optional<qint64> voidedBy;
    double tip = 0;
    // The register's key for the sale it charged; empty for a sale made without one.
    QString saleKey;

    // Without a key the row leaves `sale_key` out: it stays NULL, and a file of
    // an older version, which has no such column, takes the row as well.
    static const RecordColumns<Sale>& columns();

    bool isVoided() const { return !voidedAt.isEmpty(); }
    bool isCredit() const { return status == kCredit && !isVoided(); }
    // What is still owed, within 0 and the total; nothing for a voided sale.
    double balance() const;
    // The cash handed back: what the customer handed over above the total.
    double change() const;
    // The number printed on the sale: its fiscal number, else its reference.
    QString printedNumber() const { return caiNumber.isEmpty() ? reference : caiNumber; }
    // (total − tip) ÷ the lines' gross, 1 without gross: spreads the sale's
    // global discount over its lines, leaving the tip out.
    double paidRatio(const QList<SaleItem>& items) const;
};
