#pragma once

#include <QString>

// The sentences that refuse an action to the signed-in user, in one form:
// they name the right and say who may do it.
class PermissionRefusal {
public:
    // "Solo un administrador o un cajero con permiso para cambiar precios
    // puede hacer esto." for a key of `kPermissions()`.
    static QString of(const QString& permission);
    // "Solo un administrador puede " + `action` + ".", for what no cashier
    // may do, e.g. "entrar a Usuarios".
    static QString adminOnly(const QString& action);
};
