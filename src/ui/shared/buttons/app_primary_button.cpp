/*
 * Runs one replaceable action and shows its state through the button's own look. Colours and icon
 * are reapplied by applyLook(), while setBusy() turns a ring by timer and redraws only the icon.
 * The button is enabled only while it is not busy and has an action, a rule kept by both setBusy()
 * and setOnPressed().
 */
#include "ui/shared/buttons/app_primary_button.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/feedback/app_progress_ring.h"
#include "ui/shared/theme/app_icon.h"

#include <QTimer>

AppPrimaryButton::AppPrimaryButton(const QString& icon, const QString& label,
                                   std::function<void()> onPressed, AppInk ink, QWidget* parent,
                                   int iconSize)
    : QPushButton(label, parent), iconName_(icon), ink_(ink), iconSize_(iconSize) {
    // Keeps Enter in a dialog from pressing this button merely because it has the focus.
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(44);
    setIconSize(QSize(iconSize, iconSize));
    AppTheme::follow(this, [this] { applyLook(); });
    // The action is looked up at each click, so setOnPressed() needs no new connection.
    connect(this, &QPushButton::clicked, this, [this] {
        // A copy: the action may replace the button's action while it runs.
        const std::function<void()> action = onPressed_;
        if (action)
            guarded(this, action);
    });
    setOnPressed(std::move(onPressed));
}

void AppPrimaryButton::setIconName(const QString& icon) {
    iconName_ = icon;
    applyLook();
}

void AppPrimaryButton::setInk(AppInk ink) {
    ink_ = ink;
    applyLook();
}

void AppPrimaryButton::setBusy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    // The timer is made on the first change of state and then reused; as a child of the button it
    // is deleted with it.
    if (!busyTimer_) {
        busyTimer_ = new QTimer(this);
        busyTimer_->setInterval(AppProgressRing::kStepMs);
        connect(busyTimer_, &QTimer::timeout, this, [this] {
            busyAngle_ = (busyAngle_ + AppProgressRing::kStepDegrees) % 360;
            applyIcon();
        });
    }
    if (busy)
        busyTimer_->start();
    else
        busyTimer_->stop();
    // Leaving the busy state does not enable a button that has no action.
    setEnabled(!busy && onPressed_);
    applyIcon();
}

void AppPrimaryButton::applyIcon() {
    const AppColors& colors = AppTheme::colors();
    if (busy_) {
        // Shown on the disabled button: the same frame in both modes.
        const QPixmap ring = AppProgressRing::frame(iconSize_, colors.accent, busyAngle_);
        QIcon icon(ring);
        // Without a pixmap for the disabled mode, QIcon would derive a greyed one from the ring.
        icon.addPixmap(ring, QIcon::Disabled);
        setIcon(icon);
        return;
    }
    setIcon(iconName_.isEmpty() ? QIcon()
                                : AppIcon::icon(iconName_, Qt::white, iconSize_, colors.muted));
}

void AppPrimaryButton::applyLook() {
    const AppColors& colors = AppTheme::colors();
    applyIcon();
    const QColor fill = ink_.color();
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: 700;"
                                 " padding: 11px 18px; border-radius: 14px; }"
                                 "QPushButton:hover { background: %2; }"
                                 "QPushButton:disabled { background: %3; color: %4; }")
                      .arg(AppTheme::css(fill), AppTheme::css(fill.darker(110)),
                           AppTheme::css(colors.line), AppTheme::css(colors.muted)));
}

void AppPrimaryButton::setOnPressed(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
    // An action set during work is stored, but the button stays disabled until setBusy(false).
    setEnabled(!busy_ && onPressed_);
}
