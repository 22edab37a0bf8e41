/*
 * Maps the kind of a log entry to the icon and ink of its badge, through one table that is built
 * on the first call and only read afterwards.
 */
#include "ui/activity/activity_kind_look.h"

#include "data/models/activity.h"

#include <QHash>

namespace {

// Fixed colours for some of the kinds; the others take the muted colour role.
const QColor kTeal(0x14, 0xB8, 0xA6);
const QColor kRose(0xF4, 0x3F, 0x5E);
const QColor kBlue(0x25, 0x63, 0xEB);
const QColor kAmber(0xF5, 0x9E, 0x0B);

}  // namespace

ActivityKindLook ActivityKindLook::of(const QString& kind) {
    // Icons and inks may repeat across kinds, but the pair should tell them apart: stock and
    // product share "inventory_2" and differ in their ink.
    static const QHash<QString, ActivityKindLook> looks = {
        {ActivityKind::sale, {QStringLiteral("point_of_sale"), kTeal}},
        {ActivityKind::saleVoid, {QStringLiteral("undo"), kRose}},
        {ActivityKind::purchase, {QStringLiteral("local_shipping"), kBlue}},
        {ActivityKind::price, {QStringLiteral("sell"), kAmber}},
        {ActivityKind::stock, {QStringLiteral("inventory_2"), AppColorRole::muted}},
        {ActivityKind::cash, {QStringLiteral("account_balance_wallet"), kBlue}},
        {ActivityKind::transfer, {QStringLiteral("swap_horiz"), kTeal}},
        {ActivityKind::session, {QStringLiteral("login"), AppColorRole::muted}},
        {ActivityKind::product, {QStringLiteral("inventory_2"), kAmber}},
        {ActivityKind::customer, {QStringLiteral("people"), AppColorRole::muted}},
        {ActivityKind::user, {QStringLiteral("manage_accounts"), AppColorRole::muted}},
        {ActivityKind::settings, {QStringLiteral("settings"), AppColorRole::muted}},
        {ActivityKind::backup, {QStringLiteral("backup"), AppColorRole::muted}},
    };
    // A kind without an entry gets a neutral circle, so a log entry of an unknown kind can still
    // be drawn.
    return looks.value(kind, {QStringLiteral("radio_button_unchecked"), AppColorRole::muted});
}
