/*
 * Draws icons by name onto a painter, a pixmap or a QIcon, with one paint routine behind them.
 * Names are drawn as text in the icon font, except the WhatsApp mark, which is filled as a path.
 * The font is loaded once, on first use.
 */
#include "ui/shared/theme/app_icon.h"

#include "ui/shared/theme/whatsapp_icon.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

QString AppIcon::family() {
    // The static's initialiser runs once, so the font is registered a single time. If loading
    // fails the family is empty, and icon names would be drawn in a fallback font.
    static const QString loaded = [] {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return loaded;
}

QFont AppIcon::font(int pixelSize) {
    QFont font(family());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void AppIcon::paint(QPainter& painter, const QRectF& area, const QString& name, const QColor& color,
                    int size) {
    painter.save();
    if (name == kWhatsApp) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The mark is scaled from a 24-unit square to the area's shorter side, and `size` plays no
        // part: in a 32 by 20 area it is 20 px wide and starts 6 px in.
        const qreal side = std::min(area.width(), area.height());
        painter.translate(area.center() - QPointF(side, side) / 2);
        painter.scale(side / 24.0, side / 24.0);
        painter.fillPath(WhatsAppIcon::mark(), color);
    } else {
        painter.setFont(font(size));
        painter.setPen(color);
        painter.drawText(area, Qt::AlignCenter, name);
    }
    painter.restore();
}

QPixmap AppIcon::pixmap(const QString& name, const QColor& color, int size,
                        qreal devicePixelRatio) {
    // At ratio 2 a 24 px icon gets 48 by 48 real pixels but is still painted in 24 px coordinates.
    // The ratio must be set before the painter opens.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QRectF(0, 0, size, size), name, color, size);
    return pixmap;
}

QIcon AppIcon::icon(const QString& name, const QColor& color, int size,
                    const QColor& disabledColor) {
    QIcon icon;
    icon.addPixmap(pixmap(name, color, size), QIcon::Normal);
    QColor disabled = disabledColor;
    if (!disabled.isValid()) {
        disabled = color;
        disabled.setAlphaF(0.45f);
    }
    icon.addPixmap(pixmap(name, disabled, size), QIcon::Disabled);
    return icon;
}
