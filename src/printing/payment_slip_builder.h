#pragma once

#include "printing/payment_slip_data.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The "RECIBO DE ABONO" a customer takes home after a payment on a credit
// invoice: plain text of the printer's width and the bytes made from it.
class PaymentSlipBuilder {
public:
    PaymentSlipBuilder(PaymentSlipData data, int width);

    QString toPlainText() const;
    // Reads the accents, feed and cut print settings.
    QByteArray toEscPos() const;

    // "05/03/2025 14:07", local time.
    static QString _fecha(const QDateTime& moment);

private:
    QString _center(const QString& text) const;
    QString _lr(const QString& left, const QString& right) const;
    QString _money(double amount) const;
    QStringList _wrap(const QString& text) const;
    QString rule() const;

    PaymentSlipData data_;
    int width_;
};
