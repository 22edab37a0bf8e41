/*
 * Sizes and paints a badge made of a tinted box, an optional icon and bold text. The widget and
 * outside painters share the same static measuring and painting, so a pill drawn in a list matches
 * one placed as a widget. Both steps must use the same paddings and font, or the text would not
 * fit the box measured for it.
 */
#include "ui/shared/text/app_pill.h"

#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/theme/app_icon.h"

#include <QPainter>

namespace {
constexpr int kPadX = 9;
constexpr int kPadY = 4;
constexpr int kIconSize = 13;
constexpr int kIconGap = 4;

QFont pillFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(12);  // 11.5 px at whole-pixel precision
    font.setWeight(QFont::Bold);
    return font;
}
}  // namespace

AppPill::AppPill(const QString& text, AppInk ink, const QString& icon, bool rounded,
                 QWidget* parent)
    : QWidget(parent), text_(text), ink_(ink), icon_(icon), rounded_(rounded) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AppPill::measure(const QString& text, const QString& icon, const QFont& base) {
    const QFontMetrics metrics(pillFont(base));
    const int iconWidth = icon.isEmpty() ? 0 : kIconSize + kIconGap;
    // A text 40 px wide gives 18 + 40 = 58 px, or 75 px with the 13 px icon and its 4 px gap. The
    // height follows the taller of text and icon.
    return {kPadX * 2 + iconWidth + metrics.horizontalAdvance(text),
            kPadY * 2 + std::max(metrics.height(), kIconSize)};
}

QSize AppPill::sizeHint() const {
    return measure(text_, icon_, font());
}

int AppPill::paint(QPainter& painter, const QPoint& topLeft, const QString& text, AppInk ink,
                   const QString& icon, bool rounded, const QFont& base) {
    const QSize size = measure(text, icon, base);
    const QRect area(topLeft, size);
    const AppBoxDecoration badge{ink, std::nullopt, rounded ? 20.0 : 8.0, 0.13};
    badge.paint(painter, area);
    int x = area.left() + kPadX;
    if (!icon.isEmpty()) {
        AppIcon::paint(painter, QRectF(x, area.top(), kIconSize, area.height()), icon, ink.textColor(),
                       kIconSize);
        x += kIconSize + kIconGap;
    }
    // Saving the painter keeps the pill's font and pen from leaking into what the caller draws
    // next.
    painter.save();
    painter.setFont(pillFont(base));
    painter.setPen(ink.textColor());
    // The rectangle runs on into the right padding: for the 75 px pill it is 74 - 26 = 48 px wide,
    // 8 more than the text.
    painter.drawText(QRect(x, area.top(), area.right() - x, area.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
    return size.width();
}

void AppPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the pill when the widget is taller than its hint.
    paint(painter, QPoint(0, (height() - sizeHint().height()) / 2), text_, ink_, icon_, rounded_,
          font());
}
