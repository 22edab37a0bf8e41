/*
 * A filled button that is enabled only while it has something to run. The click is connected once
 * and looks up `onPressed_` each time, so setOnPressed() can swap the action without adding
 * connections.
 */
#include "ui/shared/app_primary_button.h"

#include "ui/shared/app_icon.h"

AppPrimaryButton::AppPrimaryButton(const QString& icon, const QString& label,
                                   std::function<void()> onPressed, AppInk ink, QWidget* parent,
                                   int iconSize)
    : QPushButton(label, parent) {
    // In a dialog, push buttons are auto-default, and Enter could press this one unasked.
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(44);
    setIconSize(QSize(iconSize, iconSize));
    if (!icon.isEmpty())
        setIcon(AppIcon::icon(icon, Qt::white, iconSize));
    AppTheme::follow(this, [this, ink] {
        const QColor fill = ink.color();
        // darker(110) divides the brightness by 1.1 for the hover fill: a value of 220 becomes
        // 200.
        setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: 700;"
                                     " padding: 11px 18px; border-radius: 14px; }"
                                     "QPushButton:hover { background: %2; }"
                                     "QPushButton:disabled { background: %3; color: %4; }")
                          .arg(AppTheme::css(fill), AppTheme::css(fill.darker(110)),
                               AppTheme::css(AppTheme::colors().line),
                               AppTheme::css(AppTheme::colors().muted)));
    });
    connect(this, &QPushButton::clicked, this, [this] {
        if (onPressed_)
            onPressed_();
    });
    setOnPressed(std::move(onPressed));
}

void AppPrimaryButton::setOnPressed(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
    // Overrides an earlier setEnabled(): a new action enables the button again, an empty one
    // disables it.
    setEnabled(static_cast<bool>(onPressed_));
}
