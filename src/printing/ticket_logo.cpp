#include "printing/ticket_logo.h"

QByteArray TicketLogo::escPosFor(int dots) {
    if (!enabled || !hasLogo())
        return {};
    return _raster.value(dots);
}

void TicketLogo::setRaster(int dots, const QByteArray& raster) {
    _raster.insert(dots, raster);
}
