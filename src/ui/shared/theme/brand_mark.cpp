/*
 * Renders the product mark into a square pixmap: the SVG is loaded anew on each call, and when the
 * renderer finds it invalid, a letter is painted instead over a gradient taken from the accent of
 * the theme then on, so a letter tile made earlier keeps its old accent.
 */
#include "ui/shared/theme/brand_mark.h"

#include "ui/shared/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace {

const QString kProductName = QStringLiteral("Tavrin");

void paintLetter(QPainter& painter, const QRectF& area) {
    QPainterPath rounded;
    rounded.addRoundedRect(area, area.width() * 0.28, area.height() * 0.28);
    const QColor accent = AppTheme::colors().accent;
    QLinearGradient fill(area.topLeft(), area.bottomRight());
    fill.setColorAt(0, accent.lighter(125));
    fill.setColorAt(1, accent.darker(115));
    painter.fillPath(rounded, fill);
    QFont font = painter.font();
    font.setPixelSize(qRound(area.height() * 0.56));
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, kProductName.left(1));
}

}  // namespace

const QString& BrandMark::isotypePath() {
    static const QString path = QStringLiteral(":/assets/brand/tavrin-isotipo.svg");
    return path;
}

QPixmap BrandMark::tile(int size, qreal devicePixelRatio) {
    // Sized in device pixels but painted in logical ones: size 32 at ratio 2 gives 64 × 64 pixels,
    // while the painter still works on a 32 × 32 area.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, size, size);
    QSvgRenderer isotype(isotypePath());
    if (isotype.isValid())
        isotype.render(&painter, area);
    else
        paintLetter(painter, area);
    return pixmap;
}
