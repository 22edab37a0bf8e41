/*
 * Turns a left press and a release inside the widget into one guarded call of the stored action,
 * with pressed_ linking the two events.
 */
#include "ui/shared/buttons/app_tappable.h"

#include "ui/shared/actions/guarded.h"

#include <QMouseEvent>
#include <QVBoxLayout>

AppTappable::AppTappable(std::function<void()> onTap, QWidget* child, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    setOnTap(std::move(onTap));
}

void AppTappable::setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    if (onTap_)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void AppTappable::mousePressEvent(QMouseEvent* event) {
    pressed_ = onTap_ && event->button() == Qt::LeftButton;
    // An unaccepted press goes on to the parent, so an inert wrapper does not swallow clicks.
    event->setAccepted(pressed_);
}

void AppTappable::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = pressed_ && rect().contains(event->position().toPoint());
    // Cleared before the action runs, as this widget may be gone afterwards.
    pressed_ = false;
    if (!tapped) {
        event->ignore();
        return;
    }
    // A copy: the tap may delete this widget's page. Nothing of this runs after it.
    const std::function<void()> onTap = onTap_;
    guarded(this, onTap);
}
