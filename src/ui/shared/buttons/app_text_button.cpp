/*
 * Makes flat push buttons in the accent or a given colour, plus a fixed-width font. Icons and
 * colours are set inside AppTheme::follow callbacks, which read the theme each time they run.
 */
#include "ui/shared/buttons/app_text_button.h"

#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QFontDatabase>
#include <QPushButton>

QPushButton* appTextButton(const QString& text, const QString& icon) {
    auto* button = new QPushButton(text);
    button->setProperty("variant", "text");
    button->setCursor(Qt::PointingHandCursor);
    if (!icon.isEmpty())
        AppTheme::follow(button, [button, icon] {
            button->setIcon(AppIcon::icon(icon, AppTheme::color(AppColorRole::accent), 18));
        });
    return button;
}

QPushButton* appTextButton(const QString& text, const QString& icon, AppInk ink) {
    // No icon is passed on, so the accent callback of the other overload is not registered and
    // cannot recolour the icon set here.
    QPushButton* button = appTextButton(text);
    AppTheme::follow(button, [button, icon, ink] {
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; }"
                                             "QPushButton:hover { background: %2; }")
                                  .arg(AppTheme::css(ink.textColor()),
                                       AppTheme::css(AppTheme::tint(ink.color(), 0.08))));
        if (!icon.isEmpty())
            button->setIcon(AppIcon::icon(icon, ink.textColor(), 18));
    });
    return button;
}

// The family comes from the system; only the size in pixels and the weight are set here.
QFont appMonospace(int pixelSize, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
