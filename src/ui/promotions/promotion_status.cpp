#include "ui/promotions/promotion_status.h"

#include "ui/shared/theme/app_theme.h"

PromotionStatus::Kind PromotionStatus::of(const Promotion& promotion, const QDateTime& now) {
    if (!promotion.active())
        return Kind::off;
    // Days are "yyyy-MM-dd" texts, so they compare as text.
    const Promotion::Moment moment(now);
    if (!promotion.endsOn().isEmpty() && moment.day > promotion.endsOn())
        return Kind::expired;
    if (!promotion.startsOn().isEmpty() && moment.day < promotion.startsOn())
        return Kind::scheduled;
    return promotion.runsOn(moment) ? Kind::running : Kind::waiting;
}

QString PromotionStatus::text(Kind kind) {
    switch (kind) {
        case Kind::off:
            return QStringLiteral("Apagada");
        case Kind::expired:
            return QStringLiteral("Vencida");
        case Kind::scheduled:
            return QStringLiteral("Programada");
        case Kind::running:
            return QStringLiteral("Corriendo");
        case Kind::waiting:
            break;
    }
    return QStringLiteral("En espera");
}

AppInk PromotionStatus::ink(Kind kind) {
    switch (kind) {
        case Kind::off:
            return AppColorRole::muted;
        case Kind::expired:
            return AppColorRole::danger;
        case Kind::scheduled:
            return AppTheme::colors().navy;
        case Kind::running:
            return AppColorRole::teal;
        case Kind::waiting:
            break;
    }
    return AppColorRole::warning;
}
