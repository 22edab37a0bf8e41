/*
 * Turns a text style into a style sheet fragment, with its ink resolved now and its size rounded:
 * 12.5 becomes 13.
 */
#include "ui/shared/theme/app_text_style.h"

#include <cmath>

QString AppTextStyle::css() const {
    return QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
        .arg(AppTheme::css(ink.textColor()))
        .arg(std::lround(px))
        .arg(weight);
}

AppTextStyle appTh() {
    return {12, 700, AppColorRole::muted};
}
