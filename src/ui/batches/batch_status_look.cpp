#include "ui/batches/batch_status_look.h"

namespace {

QString days(qint64 count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
}

}  // namespace

AppInk BatchStatusLook::ink(ExpiryStatus status) {
    switch (status) {
        case ExpiryStatus::expired:
            return AppColorRole::danger;
        case ExpiryStatus::soon:
            return AppColorRole::warning;
        case ExpiryStatus::ok:
            break;
    }
    return AppColorRole::teal;
}

QString BatchStatusLook::icon(ExpiryStatus status) {
    switch (status) {
        case ExpiryStatus::expired:
            return QStringLiteral("dangerous");
        case ExpiryStatus::soon:
            return QStringLiteral("schedule");
        case ExpiryStatus::ok:
            break;
    }
    return QStringLiteral("check_circle");
}

QString BatchStatusLook::text(qint64 daysLeft) {
    if (daysLeft < 0)
        return QStringLiteral("Venció hace ") + days(-daysLeft);
    if (daysLeft == 0)
        return QStringLiteral("Vence hoy");
    return QStringLiteral("Vence en ") + days(daysLeft);
}
