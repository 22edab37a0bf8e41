/*
 * Calls tapped() once for a left press and a left release inside the widget.
 */
#include "ui/shared/buttons/tap_surface.h"

#include <QMouseEvent>

void TapSurface::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TapSurface::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
    // Cleared first, so tapped() starts with no press pending.
    pressed_ = false;
    if (tap)
        tapped();
}
