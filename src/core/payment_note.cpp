/*
 * Joins the note and the cheque details, leaving out the label of each empty part.
 */
#include "core/payment_note.h"

#include <QStringList>

QString PaymentNote::compose(const QString& note, const QString& chequeBank,
                             const QString& chequeNumber) {
    QStringList cheque;
    if (!chequeBank.isEmpty())
        cheque << QStringLiteral("Cheque ") + chequeBank;
    if (!chequeNumber.isEmpty())
        cheque << QStringLiteral("N.º ") + chequeNumber;
    const QString first = note.isEmpty() ? kDefaultNote : note;
    // With only a cheque number the result is "Abono · N.º 000123".
    return cheque.isEmpty() ? first : first + QStringLiteral(" · ") + cheque.join(u' ');
}
