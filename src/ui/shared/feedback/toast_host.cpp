/*
 * Builds one toast card, fades it in, keeps it placed and fades it out again. The constructor lays
 * out the texts, fixes the size, then starts the animation and the display timer. One animation
 * drives both ways: each value goes through applyProgress, which sets opacity and position
 * together from the resting point. The timer, the cross and the action button all end in dismiss,
 * which runs the animation backward; only when that run finishes is onDismissed called. The widget
 * is larger than the visible card by the shadow's room on each side, so sizes and positions
 * account for it.
 */
#include "ui/shared/feedback/toast_host.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int kShadow = 8;  // room around the card for its shadow
constexpr int kMaxWidth = 340;
// Room for any sentence of the program; a message pasted from a scanner can
// run to thousands of characters and stops here.
constexpr int kMaxBodyLines = 6;
}  // namespace

// type_ is set in the initialiser list because accent() reads it for the icon chip while the body
// runs.
ToastHost::ToastHost(QWidget* overlay, const QString& message, const QString& title, ToastType type,
                     std::function<void(ToastHost*)> onDismissed, const ToastAction& action)
    : QWidget(overlay),
      message_(message),
      type_(type),
      onDismissed_(std::move(onDismissed)),
      opacity_(new QGraphicsOpacityEffect(this)),
      animation_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_StyledBackground, false);
    auto* row =
        rowLayout(this, 12, QMargins(kShadow + 12, kShadow + 12, kShadow + 8, kShadow + 12));
    row->addWidget(new AppIconTile(iconFor(type), accent(), {34, 20, 10, 0.14}, this), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (!title.isEmpty()) {
        auto* heading = wrappedLabel(title, {14, 700}, this);
        texts->addWidget(heading);
    }
    // Without a title the message is the only text, so it takes the heavier style instead of the
    // muted one.
    auto* body = new AppLabel(
        message,
        title.isEmpty() ? AppTextStyle{13.5, 600} : AppTextStyle{13, 400, AppColorRole::muted},
        this);
    body->setMaxLines(kMaxBodyLines);
    texts->addWidget(body);
    if (!action.label.isEmpty()) {
        QPushButton* button = appTextButton(action.label);
        button->setParent(this);
        // The action is copied into the handler because the reference passed in may not outlive
        // the constructor. An action with a label but no function just closes the toast.
        connect(button, &QPushButton::clicked, this, [this, run = action.run] {
            dismiss();
            if (run)
                run();
        });
        texts->addWidget(button, 0, Qt::AlignLeft);
        action_ = button;
    }
    row->addLayout(texts, 1);
    auto* close = new QToolButton(this);
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("Cerrar"));
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    AppTheme::follow(close, [close] {
        close->setIcon(AppIcon::icon(QStringLiteral("close"), AppTheme::colors().muted, 16));
    });
    connect(close, &QToolButton::clicked, this, &ToastHost::dismiss);
    close_ = close;
    row->addWidget(close, 0, Qt::AlignTop);

    // The card is 36 narrower than the overlay but stays between 200 and 340, and the shadow's
    // room is added after: an overlay of 300 gives 264 + 16 = 280, one of 1000 gives 340 + 16 =
    // 356.
    setFixedWidth(std::min(kMaxWidth, std::max(200, overlay->width() - 36)) + 2 * kShadow);
    // Lays the texts out at that width first, so the body is cut to its lines
    // before the height is measured.
    layout()->activate();
    // A layout without height-for-width answers -1, and then the plain size hint serves.
    setFixedHeight(heightForWidth(width()) > 0 ? heightForWidth(width()) : sizeHint().height());

    setGraphicsEffect(opacity_);
    animation_->setDuration(AppToast::kFadeMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyProgress(value.toDouble()); });
    // The fade-in ends with this signal too, so closing_ tells the two ends apart.
    connect(animation_, &QVariantAnimation::finished, this, [this] {
        if (closing_ && onDismissed_)
            onDismissed_(this);
    });
    overlay->installEventFilter(this);
    // Transparent before the first frame; resting_ is still the origin until setRestingPosition is
    // called.
    applyProgress(0);
    animation_->start();
    // With the toast as context, the timer's call is dropped if the toast is deleted first.
    QTimer::singleShot(action_ ? AppToast::kActionDisplayMs : AppToast::kDisplayMs, this,
                       &ToastHost::dismiss);
}

QString ToastHost::iconFor(ToastType type) {
    switch (type) {
        case ToastType::success:
            return QStringLiteral("check_circle");
        case ToastType::error:
            return QStringLiteral("error_outline");
        case ToastType::info:
            return QStringLiteral("info_outline");
        case ToastType::warning:
            return QStringLiteral("warning_amber");
    }
    return {};
}

QColor ToastHost::accent() const {
    const AppColors& colors = AppTheme::colors();
    switch (type_) {
        case ToastType::success:
            return colors.success;
        case ToastType::error:
            return colors.danger;
        case ToastType::info:
            return colors.accent;
        case ToastType::warning:
            return colors.warning;
    }
    return colors.accent;
}

void ToastHost::setRestingPosition(const QPoint& position) {
    // The caller gives the card's corner, and the widget starts one shadow's width further up and
    // left: (100, 20) becomes (92, 12).
    resting_ = position - QPoint(kShadow, kShadow);
    applyProgress(currentProgress());
}

// Lets a move in mid-animation keep its phase: at rest the answer is 1 when open and 0 once
// closed.
double ToastHost::currentProgress() const {
    if (animation_->state() == QAbstractAnimation::Running)
        return animation_->currentValue().toDouble();
    return closing_ ? 0.0 : 1.0;
}

// Maps 0 to hidden and 1 to resting. At 0 the toast sits a quarter of its width to the right and a
// fifth of its height above its place; at 0.5 opacity is 0.75 and only an eighth of that way is
// left, 11 pixels for a width of 356.
void ToastHost::applyProgress(double progress) {
    opacity_->setOpacity(QEasingCurve(QEasingCurve::OutQuad).valueForProgress(progress));
    const double slide = 1.0 - QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress);
    move(resting_ + QPoint(static_cast<int>(width() / 4.0 * slide),
                           static_cast<int>(-height() / 5.0 * slide)));
}

bool ToastHost::eventFilter(QObject* watched, QEvent* event) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    if (watched == parentWidget() && event->type() == QEvent::Resize &&
        resize->oldSize().width() > 0) {
        // Keeps the distance to the right edge: resting at 636 in a width of 1000, it moves to 436
        // when the width becomes 800. A first resize has no valid old width to measure from, so it
        // is skipped.
        resting_.setX(resize->size().width() - (resize->oldSize().width() - resting_.x()));
        applyProgress(currentProgress());
    }
    return QWidget::eventFilter(watched, event);
}

void ToastHost::dismiss() {
    if (closing_)
        return;
    // Set before the animation restarts, since the finished handler depends on it. The check above
    // keeps a second call, such as the timer after a click on the cross, from starting the
    // fade-out again.
    closing_ = true;
    animation_->stop();
    // Started from a stop, a backward run begins at the end value, so the fade-out goes from 1
    // down to 0.
    animation_->setDirection(QAbstractAnimation::Backward);
    animation_->start();
}

void ToastHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = rect().adjusted(kShadow, kShadow, -kShadow, -kShadow);
    painter.setPen(Qt::NoPen);
    // Four faint rectangles, each 1.8 larger per side than the last and all 3 lower than the card,
    // overlap into a shadow that is darkest near the card.
    for (int step = 1; step <= 4; ++step) {
        painter.setBrush(QColor(0x0B, 0x1D, 0x3A, 9));
        const double grow = step * 1.8;
        painter.drawRoundedRect(card.adjusted(-grow, -grow + 3, grow, grow + 3), 14 + grow,
                                14 + grow);
    }
    AppBoxDecoration{AppColorRole::surface, AppInk(AppColorRole::line), 14}.paint(painter, card);
}
