/*
 * Paints a clickable row by hand and works out its height from the wrapped text. heightForWidth
 * and paintEvent measure title and subtitle with the same fonts and the same textArea, so a change
 * to the text layout has to reach both or the text no longer fits the height asked for. The title
 * is kept as the button's own text.
 */
#include "ui/shared/inputs/app_option_tile.h"

#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/theme/app_icon.h"

#include <QPainter>

namespace {
constexpr int kPad = 12;
constexpr int kTile = 36;
constexpr int kChevron = 20;
}  // namespace

AppOptionTile::AppOptionTile(const QString& icon, const QString& title, const QString& subtitle,
                             AppInk ink, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), subtitle_(subtitle), ink_(ink) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    // The height follows the width (long lines wrap), not a fixed hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QFont AppOptionTile::titleFont() const {
    QFont title = font();
    title.setPixelSize(14);  // 13.5 px at whole-pixel precision
    title.setWeight(QFont::Bold);
    return title;
}

QFont AppOptionTile::subtitleFont() const {
    QFont subtitle = font();
    subtitle.setPixelSize(12);
    return subtitle;
}

// What is left between the icon tile and the chevron: the text starts at 12 + 36 + 12 = 60 and is
// 100 narrower than the widget, so 300 at a width of 400. The zero height does not limit the
// measuring, since wrapped text grows downwards.
QRect AppOptionTile::textArea(int width) const {
    const int left = kPad + kTile + 12;
    return QRect(left, 0, width - left - kPad - kChevron - 8, 0);
}

// The icon tile sets the least height, 36 + 24 = 60. A title 17 high over a subtitle 30 high needs
// 17 + 2 + 30 = 49, so 73 in all.
int AppOptionTile::heightForWidth(int width) const {
    const QRect area = textArea(width);
    int textHeight =
        QFontMetrics(titleFont()).boundingRect(area, Qt::TextWordWrap, text()).height();
    if (!subtitle_.isEmpty())
        textHeight +=
            2 +
            QFontMetrics(subtitleFont()).boundingRect(area, Qt::TextWordWrap, subtitle_).height();
    return std::max(kTile, textHeight) + 2 * kPad;
}

QSize AppOptionTile::sizeHint() const {
    return {400, heightForWidth(400)};
}

QSize AppOptionTile::minimumSizeHint() const {
    // The height is for the width the tile has now, not for the 200 given beside it.
    return {200, heightForWidth(width())};
}

void AppOptionTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = AppTheme::colors();
    AppBoxDecoration{AppColorRole::surface, AppInk(AppColorRole::line), 12}.paint(painter, rect());
    // Drawn one pixel inside the box, so the outline below stays visible.
    AppBoxDecoration{underMouse() ? ink_ : AppInk(colors.softSurface), std::nullopt, 12,
                     underMouse() ? 0.06 : 0.6}
        .paint(painter, rect().adjusted(1, 1, -1, -1));
    const QRect tile(kPad, (height() - kTile) / 2, kTile, kTile);
    AppBoxDecoration{ink_, std::nullopt, 10, 0.12}.paint(painter, tile);
    AppIcon::paint(painter, tile, icon_, ink_.color(), 20);

    QRect area = textArea(width());
    const int titleHeight =
        QFontMetrics(titleFont()).boundingRect(area, Qt::TextWordWrap, text()).height();
    const int subtitleHeight = subtitle_.isEmpty()
                                   ? 0
                                   : 2 + QFontMetrics(subtitleFont())
                                             .boundingRect(area, Qt::TextWordWrap, subtitle_)
                                             .height();
    // Centres both texts as one block: at a height of 73, texts of 17 and 32 (gap included) start
    // at 12. setTop keeps the bottom edge and so changes the height, which is why setHeight has to
    // follow it.
    area.setTop((height() - titleHeight - subtitleHeight) / 2);
    area.setHeight(titleHeight);
    painter.setFont(titleFont());
    painter.setPen(colors.text);
    painter.drawText(area, Qt::TextWordWrap, text());
    if (!subtitle_.isEmpty()) {
        painter.setFont(subtitleFont());
        painter.setPen(colors.muted);
        painter.drawText(area.translated(0, titleHeight + 2).adjusted(0, 0, 0, subtitleHeight),
                         Qt::TextWordWrap, subtitle_);
    }
    AppIcon::paint(painter, QRect(width() - kPad - kChevron, 0, kChevron, height()),
                   QStringLiteral("chevron_right"), colors.muted, kChevron);
}
