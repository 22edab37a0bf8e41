#pragma once

#include "printing/payment_slip_data.h"
#include "printing/slip_text.h"

#include <QByteArray>
#include <QString>

// The "RECIBO DE ABONO" a customer takes home after a payment on a credit
// invoice: plain text of the printer's width and the bytes made from it.
class PaymentSlipBuilder {
public:
    PaymentSlipBuilder(PaymentSlipData data, int width);

    QString toPlainText() const;
    // Reads the accents, feed and cut print settings.
    QByteArray toEscPos() const;

private:
    PaymentSlipData data_;
    SlipText slip_;
};
