/*
 * Notes the pointer type behind each press or first touch and passes the event on to the base
 * filter.
 */
#include "ui/shared/actions/pointer_observer.h"

#include "core/input_kind.h"

#include <QPointerEvent>

bool ObservadorDePuntero::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress: {
            // The three event types above all derive from QPointerEvent; a case added here must
            // too, or the cast is invalid.
            const auto* pointerEvent = static_cast<QPointerEvent*>(event);
            if (const QPointingDevice* device = pointerEvent->pointingDevice())
                registrarPuntero(device->pointerType());
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
