/*
 * Words the refusals: a key found in `kPermissions()` is answered with its own right, and an
 * unlisted key falls back to the administrator-only sentence.
 */
#include "auth/permission_refusal.h"

#include "data/models/app_user.h"

QString PermissionRefusal::of(const QString& permission) {
    for (const Permission& each : kPermissions())
        if (each.key == permission)
            return QStringLiteral("Solo un administrador o un cajero con permiso para ") +
                   each.right + QStringLiteral(" puede hacer esto.");
    return adminOnly(QStringLiteral("hacer esto"));
}

QString PermissionRefusal::adminOnly(const QString& action) {
    return QStringLiteral("Solo un administrador puede ") + action + u'.';
}
