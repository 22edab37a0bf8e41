/*
 * Builds a fixed-size label styled as a key, for the caller to place and own.
 */
#include "ui/shell/key_cap.h"

#include "ui/shared/theme/app_theme.h"

#include <QLabel>

QLabel* keyCap(const QString& key) {
    // Colours are read once and written into the style sheet, so an existing cap does not follow a
    // theme change.
    const AppColors& colors = AppTheme::colors();
    auto* cap = new QLabel(key);
    cap->setAlignment(Qt::AlignCenter);
    cap->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cap->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; "
                                      "border-radius: 5px; padding: 1px 6px; font-size: 11px; "
                                      "font-weight: 700; }")
                           .arg(AppTheme::css(colors.muted), AppTheme::css(colors.softSurface),
                                AppTheme::css(colors.line)));
    return cap;
}
