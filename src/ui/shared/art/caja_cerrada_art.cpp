/*
 * Paints a closed cash drawer with a padlock, in colours for the light or dark theme. The shapes
 * are given in a design space 220 units wide, and paintEvent() scales the painter so that they fit
 * the widget. The order is back to front: the blob, the drawer over it, the padlock last.
 */
#include "ui/shared/art/caja_cerrada_art.h"

#include "ui/shared/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double kDesignWidth = 220;

// Judges the theme by its surface colour: lightness runs from 0 to 255, and the lower half counts
// as dark. Read at each paint, so a repaint picks up a changed theme.
bool darkTheme() {
    return AppTheme::color(AppColorRole::surface).lightness() < 128;
}

}  // namespace

CajaCerradaArt::CajaCerradaArt(int width, QWidget* parent) : QWidget(parent) {
    setFixedSize(width, heightFor(width));
    setAccessibleName(QStringLiteral("Gaveta de dinero cerrada con candado"));
}

QColor CajaCerradaArt::mancha(bool dark) {
    return dark ? QColor(0x1e, 0x29, 0x3b) : QColor(0xe0, 0xe7, 0xff);
}

void CajaCerradaArt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A widget 110 px wide gives 0.5, and one scale for both axes keeps the proportions. The
    // height must therefore come from heightFor().
    const double scale = width() / kDesignWidth;
    painter.scale(scale, scale);
    const bool dark = darkTheme();
    pintarMancha(painter, dark);
    pintarGaveta(painter, dark);
    pintarCandado(painter, dark);
}

void CajaCerradaArt::pintarMancha(QPainter& painter, bool dark) {
    QPainterPath blob;
    // The four curves run clockwise from (30, 95) back to it, so the outline closes without a
    // seam.
    blob.moveTo(30, 95);
    blob.cubicTo(20, 45, 80, 12, 130, 22);
    blob.cubicTo(185, 30, 210, 75, 198, 115);
    blob.cubicTo(186, 155, 120, 166, 75, 155);
    blob.cubicTo(40, 146, 34, 125, 30, 95);
    painter.fillPath(blob, mancha(dark));
}

void CajaCerradaArt::pintarGaveta(QPainter& painter, bool dark) {
    const QColor body = dark ? QColor(0x33, 0x41, 0x55) : QColor(0x94, 0xa3, 0xb8);
    const QColor front = dark ? QColor(0x47, 0x55, 0x69) : QColor(0xcb, 0xd5, 0xe1);
    const QColor slot = dark ? QColor(0x0f, 0x17, 0x2a) : QColor(0x47, 0x55, 0x69);
    painter.setPen(Qt::NoPen);
    // The counter slab on top, then the drawer's body and its front.
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(40, 58, 140, 14), 5, 5);
    painter.setBrush(front);
    painter.drawRoundedRect(QRectF(48, 72, 124, 62), 8, 8);
    painter.setBrush(body);
    // A panel in the body colour, inset 8 units at the sides and 12 above and below, which leaves
    // the front as a frame.
    painter.drawRoundedRect(QRectF(56, 84, 108, 38), 6, 6);
    // The handle slot.
    painter.setBrush(slot);
    // Centred on x = 110, half the design width; a radius of half the height rounds the ends
    // fully.
    painter.drawRoundedRect(QRectF(92, 99, 36, 7), 3.5, 3.5);
}

void CajaCerradaArt::pintarCandado(QPainter& painter, bool dark) {
    const QColor lock = AppTheme::color(AppColorRole::warning);
    const QColor hole = dark ? QColor(0x0f, 0x17, 0x2a) : QColor(0x78, 0x35, 0x0f);
    // The shackle.
    QPen shackle(lock.darker(115), 6, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(shackle);
    painter.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock, so this is
    // the upper half of the ellipse. It ends at y = 115, where the two legs take over.
    painter.drawArc(QRectF(151, 100, 26, 30), 0, 180 * 16);
    painter.drawLine(QPointF(151, 115), QPointF(151, 122));
    painter.drawLine(QPointF(177, 115), QPointF(177, 122));
    // The body and its keyhole.
    painter.setPen(Qt::NoPen);
    painter.setBrush(lock);
    // Drawn after the shackle: it starts at y = 118 and hides the legs' ends at 122.
    painter.drawRoundedRect(QRectF(142, 118, 44, 34), 7, 7);
    painter.setBrush(hole);
    // Circle and slot share x = 164, the middle of the lock's body (142 + 44 / 2), and overlap to
    // form one keyhole.
    painter.drawEllipse(QPointF(164, 131), 4.5, 4.5);
    painter.drawRoundedRect(QRectF(162, 132, 4, 10), 2, 2);
}
