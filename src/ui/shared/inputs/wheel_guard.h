#pragma once

#include <QObject>

class QWheelEvent;
class QWidget;

// Keeps the mouse wheel for the page it rolls over. Inside a scroll area a
// drop-down, a spin box or a slider hands the wheel to the scroll area
// unless it has the keyboard focus, so rolling down a settings page never
// changes a value on the way; a closed drop-down never takes the wheel at all.
// Those controls also get the strong focus policy instead of the wheel focus,
// so the wheel alone never gives them the focus. One instance watches the
// whole application, installed once at start-up.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    // Installs the guard on the running application; a second call does nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    // True when the wheel was taken from `control`: given to its scroll area or dropped.
    static bool takeWheel(QWidget* control, QWheelEvent* wheel);
};
