/*
 * Derives a quote's status from its conversion and its last valid day, and gives each status its
 * look.
 */
#include "ui/quotes/quote_status.h"

#include <QDate>

QuoteStatus::Kind QuoteStatus::of(const Quote& quote, const QDateTime& now) {
    // Tested first, so a sold quote stays sold after its date.
    if (quote.isConverted())
        return Kind::sold;
    const QDate last = QDate::fromString(quote.validUntil, Qt::ISODate);
    // Valid until the 10th: at 23:59 that day the limit is the 9th at 23:59, still pending; at
    // 00:01 on the 11th it is the 10th at 00:01, so expired.
    if (last.isValid() && last.startOfDay() < now.addDays(-1))
        return Kind::expired;
    return Kind::pending;
}

StatusLook QuoteStatus::look(Kind kind) {
    switch (kind) {
        case Kind::sold:
            return {QStringLiteral("Vendida"), AppColorRole::teal, QStringLiteral("check_circle")};
        case Kind::expired:
            return {QStringLiteral("Vencida"), AppColorRole::danger, QStringLiteral("event_busy")};
        case Kind::pending:
            break;
    }
    return {QStringLiteral("Pendiente"), AppColorRole::warning, QStringLiteral("hourglass_empty")};
}
