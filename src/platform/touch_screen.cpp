/*
 * Goes through the input devices Qt knows of and stops at the first touch screen.
 */
#include "platform/touch_screen.h"

#include <QInputDevice>

bool hayPantallaTactil() {
    const auto devices = QInputDevice::devices();
    for (const QInputDevice* device : devices) {
        if (device->type() == QInputDevice::DeviceType::TouchScreen)
            return true;
    }
    return false;
}
