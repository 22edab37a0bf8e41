#include "ui/quotes/quote_status.h"

#include <QDate>

QuoteStatus::Kind QuoteStatus::of(const Quote& quote, const QDateTime& now) {
    if (quote.isConverted())
        return Kind::sold;
    const QDate last = QDate::fromString(quote.validUntil, Qt::ISODate);
    if (last.isValid() && last.startOfDay() < now.addDays(-1))
        return Kind::expired;
    return Kind::pending;
}

QString QuoteStatus::text(Kind kind) {
    switch (kind) {
        case Kind::sold:
            return QStringLiteral("Vendida");
        case Kind::expired:
            return QStringLiteral("Vencida");
        case Kind::pending:
            break;
    }
    return QStringLiteral("Pendiente");
}

AppInk QuoteStatus::ink(Kind kind) {
    switch (kind) {
        case Kind::sold:
            return AppColorRole::teal;
        case Kind::expired:
            return AppColorRole::danger;
        case Kind::pending:
            break;
    }
    return AppColorRole::warning;
}

QString QuoteStatus::icon(Kind kind) {
    switch (kind) {
        case Kind::sold:
            return QStringLiteral("check_circle");
        case Kind::expired:
            return QStringLiteral("event_busy");
        case Kind::pending:
            break;
    }
    return QStringLiteral("hourglass_empty");
}
