#include "ui/shared/lists/app_cell.h"

#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kIconSize = 16;
constexpr int kIconGap = 6;
constexpr int kBadgeSize = 28;

QFont sized(const QFont& base, double px, int weight) {
    QFont font = base;
    font.setPixelSize(static_cast<int>(std::lround(px)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}
}  // namespace

int AppCell::height(const QFont& base) const {
    if (pill)
        return AppPill::measure(text, icon, base).height();
    const int first =
        std::max(QFontMetrics(sized(base, 14, 400)).height(), badge.isEmpty() ? 0 : kBadgeSize);
    return subtitle.isEmpty() ? first : first + 2 + QFontMetrics(sized(base, 12, 400)).height();
}

int AppCell::width(const QFont& base) const {
    if (pill)
        return AppPill::measure(text, icon, base).width();
    const QFontMetricsF main(sized(base, 14, bold ? 800 : 400));
    const QFontMetricsF second(sized(base, 12, 400));
    const double lines = std::max(main.horizontalAdvance(text),
                                  subtitle.isEmpty() ? 0.0 : second.horizontalAdvance(subtitle));
    return static_cast<int>(std::ceil(lines)) + (icon.isEmpty() ? 0 : kIconSize + kIconGap) +
           (badge.isEmpty() ? 0 : kBadgeSize + 10);
}

void AppCell::paint(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                    const QFont& base, bool forceBold, double px) const {
    if (pill) {
        // A pill never spills into the next column: in a narrow one it drops
        // its icon first, then shortens its text.
        QString shown = text;
        QString shownIcon = icon;
        QSize size = AppPill::measure(shown, shownIcon, base);
        if (size.width() > area.width()) {
            shownIcon.clear();
            size = AppPill::measure(shown, shownIcon, base);
        }
        while (size.width() > area.width() && shown.size() > 2) {
            shown = shown.left(shown.size() - (shown.endsWith(u'…') ? 2 : 1)) + u'…';
            size = AppPill::measure(shown, shownIcon, base);
        }
        const int x = alignment & Qt::AlignRight ? area.right() - size.width() + 1 : area.left();
        AppPill::paint(painter, QPoint(x, area.center().y() - size.height() / 2 + 1), shown, ink,
                       shownIcon, true, base);
        return;
    }
    painter.save();
    const QFont main = sized(base, px, bold || forceBold ? 800 : 400);
    const QFont second = sized(base, 12, 400);
    const int mainHeight = QFontMetrics(main).height();
    const int total =
        subtitle.isEmpty() ? mainHeight : mainHeight + 2 + QFontMetrics(second).height();
    QRect line(area.left(), area.center().y() - total / 2 + 1, area.width(), mainHeight);
    if (!badge.isEmpty()) {
        const QRect circle(area.left(), area.center().y() - kBadgeSize / 2 + 1, kBadgeSize,
                           kBadgeSize);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(badgeInk.color());
        painter.drawEllipse(circle);
        painter.setFont(sized(base, 13, 800));
        painter.setPen(Qt::white);
        painter.drawText(circle, Qt::AlignCenter, badge);
        line.setLeft(line.left() + kBadgeSize + 10);
    }
    if (!icon.isEmpty()) {
        const QRect iconArea =
            alignment & Qt::AlignRight
                ? QRect(line.right() - kIconSize + 1, line.top(), kIconSize, line.height())
                : QRect(line.left(), line.top(), kIconSize, line.height());
        AppIcon::paint(painter, iconArea, icon, ink.textColor(), kIconSize);
        if (alignment & Qt::AlignRight)
            line.setRight(line.right() - kIconSize - kIconGap);
        else
            line.setLeft(line.left() + kIconSize + kIconGap);
    }
    painter.setFont(main);
    painter.setPen(ink.textColor());
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    painter.drawText(line, horizontal | Qt::AlignVCenter,
                     QFontMetrics(main).elidedText(text, Qt::ElideRight, line.width()));
    if (!subtitle.isEmpty()) {
        painter.setFont(second);
        painter.setPen(subtitleInk.textColor());
        const QRect below(line.left(), line.bottom() + 3, line.width(),
                          QFontMetrics(second).height());
        painter.drawText(below, horizontal | Qt::AlignVCenter,
                         QFontMetrics(second).elidedText(subtitle, Qt::ElideRight, below.width()));
    }
    painter.restore();
}
