/*
 * Builds outlined push buttons whose colours are worked out inside a callback given to
 * AppTheme::follow, so they come from the theme in force when it runs.
 */
#include "ui/shared/buttons/app_outlined_button.h"

#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

QPushButton* appOutlinedButton(const QString& label, const std::function<void()>& onClick,
                               const QString& icon, QWidget* parent) {
    // The text role counts as untinted below, so this button gets no style sheet of its own and
    // relies on its "variant" property.
    return appOutlinedButton(label, onClick, icon, AppColorRole::text, parent);
}

QPushButton* appOutlinedButton(const QString& label, const std::function<void()>& onClick,
                               const QString& icon, AppInk ink, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setProperty("variant", QStringLiteral("outlined"));
    button->setCursor(Qt::PointingHandCursor);
    // A fixed colour counts as a tint even when the role is text.
    const bool tinted = ink.fixed.isValid() || ink.role != AppColorRole::text;
    AppTheme::follow(button, [button, icon, ink, tinted] {
        if (!icon.isEmpty())
            button->setIcon(AppIcon::icon(
                icon, tinted ? ink.textColor() : AppTheme::color(AppColorRole::text), 18));
        if (tinted)
            button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border-color: %2; }")
                                      .arg(AppTheme::css(ink.textColor()),
                                           AppTheme::css(AppTheme::tint(ink.color(), 0.5))));
    });
    // With the button as context, the connection ends when the button is destroyed.
    QObject::connect(button, &QPushButton::clicked, button, onClick);
    return button;
}
