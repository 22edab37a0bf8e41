/*
 * Makes a borderless-style text button and a fixed-width font from the system's own.
 */
#include "ui/shared/app_text_button.h"

#include "ui/shared/app_icon.h"
#include "ui/shared/app_theme.h"

#include <QFontDatabase>
#include <QPushButton>

QPushButton* appTextButton(const QString& text, const QString& icon) {
    // Created without a parent: the caller has to put it in a layout or give it one.
    auto* button = new QPushButton(text);
    button->setProperty("variant", "text");
    button->setCursor(Qt::PointingHandCursor);
    if (!icon.isEmpty())
        AppTheme::follow(button, [button, icon] {
            button->setIcon(AppIcon::icon(icon, AppTheme::color(AppColorRole::accent), 18));
        });
    return button;
}

QFont appMonospace(int pixelSize, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Sized in pixels, so the font does not scale with the screen's point size.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
