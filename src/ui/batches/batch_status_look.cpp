/*
 * Words the days left and pairs them with the status's ink and icon: of() takes its text from
 * text(), which leans on days() for singular and plural.
 */
#include "ui/batches/batch_status_look.h"

namespace {

QString days(qint64 count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
}

}  // namespace

StatusLook BatchStatusLook::of(ExpiryStatus status, qint64 daysLeft) {
    const QString words = text(daysLeft);
    switch (status) {
        case ExpiryStatus::expired:
            return {words, AppColorRole::danger, QStringLiteral("dangerous")};
        case ExpiryStatus::soon:
            return {words, AppColorRole::warning, QStringLiteral("schedule")};
        case ExpiryStatus::ok:
            break;
    }
    return {words, AppColorRole::teal, QStringLiteral("check_circle")};
}

QString BatchStatusLook::text(qint64 daysLeft) {
    // A negative count is days gone by; it is negated so the sentence shows 3, not -3.
    if (daysLeft < 0)
        return QStringLiteral("Venció hace ") + days(-daysLeft);
    if (daysLeft == 0)
        return QStringLiteral("Vence hoy");
    return QStringLiteral("Vence en ") + days(daysLeft);
}
