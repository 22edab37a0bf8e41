/*
 * Puts a styled label directly on the window, outside its layouts, and lets a timer delete it.
 * Size and place are worked out once, when it is shown.
 */
#include "ui/shared/feedback/app_snack_bar.h"

#include "ui/shared/theme/app_theme.h"

#include <QLabel>
#include <QTimer>

namespace {
constexpr int kBottomGap = 24;
constexpr int kSideGap = 16;
}  // namespace

void AppSnackBar::show(QWidget* context, const QString& message, int durationMs) {
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return;
    auto* bar = new QLabel(message, window);
    bar->setObjectName(QStringLiteral("appSnackBar"));
    bar->setAlignment(Qt::AlignCenter);
    bar->setWordWrap(true);
    bar->setStyleSheet(
        QStringLiteral("QLabel#appSnackBar { background: %1; color: white; "
                       "border-radius: 12px; padding: 12px 20px; font-weight: 600; }")
            .arg(AppTheme::css(AppTheme::colors().snackBar)));
    // The limit has to precede adjustSize so that long text wraps within it: a 400 px window
    // allows 368. The floor of 0 avoids a negative maximum in a tiny window.
    bar->setMaximumWidth(std::max(0, window->width() - 2 * kSideGap));
    bar->adjustSize();
    bar->move((window->width() - bar->width()) / 2, window->height() - bar->height() - kBottomGap);
    bar->show();
    bar->raise();
    // With the bar as context, the call is dropped if the window takes the bar with it first.
    QTimer::singleShot(durationMs, bar, &QObject::deleteLater);
}
