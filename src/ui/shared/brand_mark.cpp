/*
 * Paints a square tile on a transparent pixmap, clipped to a rounded outline so that the bundled
 * picture and the drawn fallback get the same corners. The fallback is a diagonal gradient from a
 * lighter to a darker accent with one letter on it.
 */
#include "ui/shared/brand_mark.h"

#include "ui/shared/app_theme.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace {
const QString kIsotype = QStringLiteral(":/brand/isotype.png");
const QString kProductName = QStringLiteral("Tavrin");
}  // namespace

QPixmap BrandMark::tile(int size, qreal devicePixelRatio) {
    // Size 40 at ratio 2 allocates 80 × 80 pixels, while the drawing below still works in 40 units
    // because the pixmap carries the ratio.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, size, size);
    QPainterPath rounded;
    rounded.addRoundedRect(area, size * 0.28, size * 0.28);
    painter.setClipPath(rounded);
    if (QFile::exists(kIsotype)) {
        painter.drawPixmap(area.toRect(), QPixmap(kIsotype));
        return pixmap;
    }
    QLinearGradient fill(area.topLeft(), area.bottomRight());
    const QColor accent = AppTheme::colors().accent;
    fill.setColorAt(0, accent.lighter(125));
    fill.setColorAt(1, accent.darker(115));
    painter.fillPath(rounded, fill);
    QFont font = painter.font();
    font.setPixelSize(qRound(size * 0.56));
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, kProductName.left(1));
    return pixmap;
}
