#pragma once

#include "core/notifier.h"

#include <QPointingDevice>

// True while the last pointer pressed was a finger or a stylus. Starts with
// whether the machine has a touch screen.
Notifier<bool>& kTouchInput();

// Records the kind of a pointer press; fires only when the kind changes.
void registrarPuntero(QPointingDevice::PointerType kind);
