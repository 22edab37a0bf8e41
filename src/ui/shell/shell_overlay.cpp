/*
 * Paints a darkened picture of the window with a shadow for the card, and gives the focus back to
 * that window on hiding. The window is held by a QPointer, so it may be destroyed first.
 */
#include "ui/shell/shell_overlay.h"

#include "ui/shared/layout/app_box.h"

#include <QApplication>
#include <QPainter>

ShellOverlay::ShellOverlay(QWidget* context, double dim)
    : AppModalOverlay(context),
      window_(context ? context->window() : QApplication::activeWindow()),
      dim_(dim) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void ShellOverlay::openOverWindow() {
    coverHost();
    open();
}

void ShellOverlay::hideEvent(QHideEvent* event) {
    AppModalOverlay::hideEvent(event);
    if (window_ && window_->isVisible())
        window_->activateWindow();
}

int ShellOverlay::windowWidth() const {
    return window_ ? window_->width() : width();
}

void ShellOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::black);
    if (!backdrop().isNull())
        painter.drawPixmap(rect(), backdrop());
    painter.fillRect(rect(), QColor(0, 0, 0, int(dim_ * 255)));
    // A soft shadow under the card.
    painter.setPen(Qt::NoPen);
    // Five faint layers, each 2.5 wider and all moved 4 down, add up to a soft edge. The first
    // reaches 2.5 past the sides and 6.5 below, the last 12.5 and 16.5.
    const QRectF box = card()->geometry();
    for (int step = 1; step <= 5; ++step) {
        painter.setBrush(QColor(0, 0, 0, 10));
        const double grow = step * 2.5;
        painter.drawRoundedRect(box.adjusted(-grow, -grow + 4, grow, grow + 4), 20 + grow,
                                20 + grow);
    }
}
