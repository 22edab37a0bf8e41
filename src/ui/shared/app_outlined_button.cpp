/*
 * Builds a button whose border comes from the style sheet through its "variant" property.
 */
#include "ui/shared/app_outlined_button.h"

#include "ui/shared/app_icon.h"
#include "ui/shared/app_theme.h"

QPushButton* appOutlinedButton(const QString& label, const std::function<void()>& onClick,
                               const QString& icon, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setProperty("variant", QStringLiteral("outlined"));
    button->setCursor(Qt::PointingHandCursor);
    if (!icon.isEmpty()) {
        // The icon is coloured from the theme, so its drawing is left to AppTheme::follow().
        AppTheme::follow(button, [button, icon] {
            button->setIcon(AppIcon::icon(icon, AppTheme::color(AppColorRole::text), 18));
        });
    }
    // `onClick` must hold a function: calling an empty one throws at the click.
    QObject::connect(button, &QPushButton::clicked, button, onClick);
    return button;
}
