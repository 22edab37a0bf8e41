/*
 * Sorts a promotion into one of five states at a given moment and gives each its words and colour.
 */
#include "ui/promotions/promotion_status.h"

#include "ui/shared/theme/app_theme.h"

// The order decides: being off wins over the dates, and the dates over the days and hours. Both
// date comparisons are strict, so the first and last day count as inside, and an empty date leaves
// that side open.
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

StatusLook PromotionStatus::look(Kind kind) {
    switch (kind) {
        case Kind::off:
            return {QStringLiteral("Apagada"), AppColorRole::muted, {}};
        case Kind::expired:
            return {QStringLiteral("Vencida"), AppColorRole::danger, {}};
        case Kind::scheduled:
            return {QStringLiteral("Programada"), AppTheme::colors().navy, {}};
        case Kind::running:
            return {QStringLiteral("Corriendo"), AppColorRole::teal, {}};
        // Leaves the switch for the final return, so the function has a return value on each path.
        case Kind::waiting:
            break;
    }
    return {QStringLiteral("En espera"), AppColorRole::warning, {}};
}
