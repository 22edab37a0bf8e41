#pragma once

#include "ui/shared/theme/app_theme.h"

#include <QColor>

// A colour given either as a theme role (read anew in the theme now on) or as
// a fixed colour. Kit controls take their colours this way.
struct AppInk {
    AppInk(AppColorRole themeRole) : role(themeRole) {}
    AppInk(const QColor& color) : fixed(color) {}
    AppInk(Qt::GlobalColor color) : fixed(color) {}

    QColor color() const { return fixed.isValid() ? fixed : AppTheme::color(role); }
    // For text and the icons beside it: the role's readable variant.
    QColor textColor() const { return fixed.isValid() ? fixed : AppTheme::textColor(role); }

    AppColorRole role = AppColorRole::text;
    QColor fixed;
};
