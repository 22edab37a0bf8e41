/*
 * Filters the events of the whole application to decide who gets the mouse wheel. Polish events,
 * sent before a widget is first shown, are used to adjust the focus policy; wheel events go to
 * takeWheel(), which may pass them on to the surrounding scroll area. Returning true from the
 * filter stops the control from seeing the event.
 */
#include "ui/shared/inputs/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

bool changesByWheel(const QWidget* widget) {
    if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    // A scroll bar is how a page scrolls, not a value of the page.
    return qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget);
}

// The nearest scroll area whose viewport holds `widget`, or null.
QAbstractScrollArea* scrollAreaAround(QWidget* widget) {
    for (QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(above);
        // Testing the viewport, not the area, leaves out controls that sit in the area but outside
        // its scrolled content.
        if (area && area->viewport()->isAncestorOf(widget))
            return area;
        if (above->isWindow())
            break;
    }
    return nullptr;
}

}  // namespace

void WheelGuard::install() {
    static QPointer<WheelGuard> installed;
    // The application owns the guard, and the QPointer turns null with it, so a later application
    // can get its own.
    if (installed || !qApp)
        return;
    installed = new WheelGuard(qApp);
    qApp->installEventFilter(installed);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the application passes here, so the cheap test on the type comes first.
    if (event->type() != QEvent::Polish && event->type() != QEvent::Wheel)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !changesByWheel(widget))
        return false;
    if (event->type() == QEvent::Polish) {
        // Other policies stay as set, so a control with no focus keeps none.
        if (widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    return takeWheel(widget, static_cast<QWheelEvent*>(event));
}

bool WheelGuard::takeWheel(QWidget* control, QWheelEvent* wheel) {
    const bool combo = qobject_cast<QComboBox*>(control) != nullptr;
    // A spin box or a slider the user is working with keeps Qt's own wheel.
    if (!combo && control->hasFocus())
        return false;
    QAbstractScrollArea* area = scrollAreaAround(control);
    // With no area to scroll, a drop-down still loses the wheel, while a spin box or slider keeps
    // it.
    if (!area)
        return combo;
    QWidget* viewport = area->viewport();
    // A new event is needed because the position must be in the viewport's coordinates; the rest
    // is copied unchanged.
    QWheelEvent forwarded(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                          wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                          wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                          wheel->pointingDevice());
    QCoreApplication::sendEvent(viewport, &forwarded);
    return true;
}
