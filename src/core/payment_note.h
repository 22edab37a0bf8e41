#pragma once

#include <QString>

// The note stored with a payment on account: the user's note ("Abono" when
// none) and, after " · ", the cheque's bank and number, such as
// "Abono · Cheque B1 N.º 000123". The texts are taken as given.
class PaymentNote {
public:
    static inline const QString kDefaultNote = QStringLiteral("Abono");

    static QString compose(const QString& note, const QString& chequeBank,
                           const QString& chequeNumber);
};
