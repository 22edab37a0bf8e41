/*
 * Keeps one shared flag, created on the first call from the touch screen check and rewritten by
 * later pointer presses.
 */
#include "core/input_kind.h"

#include "platform/touch_screen.h"

Notifier<bool>& kTouchInput() {
    static Notifier<bool> touch(hayPantallaTactil());
    return touch;
}

void registrarPuntero(QPointingDevice::PointerType kind) {
    // Other kinds, such as a mouse, set the flag to false.
    const bool touch = kind == QPointingDevice::PointerType::Finger ||
                       kind == QPointingDevice::PointerType::Pen ||
                       kind == QPointingDevice::PointerType::Eraser;
    kTouchInput().set(touch);
}
