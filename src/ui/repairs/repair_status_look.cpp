/*
 * Maps a repair's status to the ink and icon of its pill by a chain of comparisons in which the
 * first match returns.
 */
#include "ui/repairs/repair_status_look.h"

#include "data/models/repair.h"

RepairStatusLook RepairStatusLook::of(const QString& status) {
    if (status == Repair::kReceived)
        return {AppColorRole::muted, QStringLiteral("inbox")};
    if (status == Repair::kDiagnosed)
        return {AppColorRole::accent, QStringLiteral("search")};
    if (status == Repair::kRepairing)
        return {AppColorRole::warning, QStringLiteral("build")};
    if (status == Repair::kReady)
        return {AppColorRole::teal, QStringLiteral("check_circle")};
    // Navy is read from the theme's colours during the call; the other statuses hand over a role.
    if (status == Repair::kDelivered)
        return {AppInk(AppTheme::colors().navy), QStringLiteral("local_shipping")};
    if (status == Repair::kUnrepaired)
        return {AppColorRole::danger, QStringLiteral("cancel")};
    // A status that matches none of the above still gets a pill.
    return {AppColorRole::danger, QStringLiteral("help")};
}
