#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

// Material icons by their ligature names ("shopping_cart", "delete"), drawn
// from the embedded Material Icons font. Every icon of the program comes
// through here.
class AppIcon {
public:
    // Not a Material icon: the WhatsApp mark, for the buttons that open it.
    static inline const QString kWhatsApp = QStringLiteral("whatsapp");

    static QFont font(int pixelSize);
    static QPixmap pixmap(const QString& name, const QColor& color, int size,
                          qreal devicePixelRatio = 2.0);
    // Disabled, the icon takes `disabledColor`, or `color` faded when none is given.
    static QIcon icon(const QString& name, const QColor& color, int size,
                      const QColor& disabledColor = {});
    // Draws the icon centred in `area`.
    static void paint(QPainter& painter, const QRectF& area, const QString& name,
                      const QColor& color, int size);

private:
    static QString family();
};
