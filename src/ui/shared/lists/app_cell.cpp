/*
 * Measures and paints one list cell, which takes one of three forms: a two-line tinted box when it
 * is a pill with a subtitle, a single pill without one, or else plain text with optional picture,
 * badge, icon, tags, subtitle and progress bar. Measuring, shortening and painting each choose the
 * form by the same tests and share the same constants. A change to a form or a gap therefore has
 * to reach all of them, or the text is cut or overlaps its neighbours.
 */
#include "ui/shared/lists/app_cell.h"

#include "core/text_format.h"
#include "ui/shared/art/product_thumbnail.h"
#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kIconSize = 16;
constexpr int kIconGap = 6;
constexpr int kBadgeSize = 28;
constexpr int kPictureGap = 12;
constexpr int kBoxPadX = 10;
constexpr int kBoxPadY = 5;
constexpr int kTagGap = 6;
constexpr int kBarGap = 6;
constexpr int kBarHeight = 5;

// Pixel sizes are whole numbers in QFont, so a fraction is rounded: 14.5 becomes 15.
QFont sized(const QFont& base, double px, int weight) {
    QFont font = base;
    font.setPixelSize(static_cast<int>(std::lround(px)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}
QSize boxSize(const QString& text, const QString& subtitle, const QFont& base) {
    const QFontMetrics first(sized(base, 12, 700));
    const QFontMetrics second(sized(base, 12, 400));
    return {kBoxPadX * 2 + std::max(first.horizontalAdvance(singleLine(text)),
                                    second.horizontalAdvance(singleLine(subtitle))),
            kBoxPadY * 2 + first.height() + 2 + second.height()};
}

// The two lines in a tinted box, shortened to the room there is.
void paintBox(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text,
              const QString& subtitle, AppInk ink, const QFont& base) {
    QSize size = boxSize(text, subtitle, base);
    // A narrow area limits the width alone; the height stays, and the texts are elided to what
    // remains inside.
    size.setWidth(std::min(size.width(), area.width()));
    const int x = alignment & Qt::AlignRight ? area.right() - size.width() + 1 : area.left();
    // QRect::center() rounds down, so the + 1 evens out the space: a box 28 high in rows 0 to 39
    // starts at 19 - 14 + 1 = 6 and leaves 6 px above and below. The pill, badge and picture are
    // centred in the same way.
    const QRect box(x, area.center().y() - size.height() / 2 + 1, size.width(), size.height());
    AppBoxDecoration{ink, std::nullopt, 8.0, 0.13}.paint(painter, box);
    painter.save();
    const QFont first = sized(base, 12, 700);
    const QFont second = sized(base, 12, 400);
    const QRect inside = box.adjusted(kBoxPadX, kBoxPadY, -kBoxPadX, -kBoxPadY);
    const int firstHeight = QFontMetrics(first).height();
    painter.setPen(ink.textColor());
    painter.setFont(first);
    painter.drawText(
        QRect(inside.left(), inside.top(), inside.width(), firstHeight),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(first).elidedText(singleLine(text), Qt::ElideRight, inside.width()));
    painter.setFont(second);
    painter.drawText(
        QRect(inside.left(), inside.top() + firstHeight + 2, inside.width(),
              QFontMetrics(second).height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(second).elidedText(singleLine(subtitle), Qt::ElideRight, inside.width()));
    painter.restore();
}

// A rounded track with its first `share` filled.
void paintBar(QPainter& painter, const QRect& track, double share, AppInk ink) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = track.height() / 2.0;
    painter.setBrush(AppTheme::tint(ink.color(), 0.16));
    painter.drawRoundedRect(track, radius, radius);
    // The share is clamped, so 1.4 fills the track and a negative one leaves it empty; 0.25 of 100
    // px fills 25.
    const int filled = static_cast<int>(std::lround(track.width() * std::clamp(share, 0.0, 1.0)));
    // With nothing to fill, the pale track alone remains.
    if (filled <= 0)
        return;
    painter.setBrush(ink.color());
    painter.drawRoundedRect(QRect(track.left(), track.top(), filled, track.height()), radius,
                            radius);
}

// Counts a gap before each tag, the first included, since it also parts the tags from the text:
// tags 40 and 30 px wide need 46 + 36 = 82.
int tagsWidth(const QList<AppCellTag>& tags, const QFont& base) {
    int width = 0;
    for (const AppCellTag& tag : tags)
        width += kTagGap + AppPill::measure(tag.text, tag.icon, base).width();
    return width;
}

// The tags in a row from `left`, centred on `line`, as many as fit before `right`.
void paintTags(QPainter& painter, const QList<AppCellTag>& tags, int left, int right,
               const QRect& line, const QFont& base) {
    int x = left;
    for (const AppCellTag& tag : tags) {
        const QSize size = AppPill::measure(tag.text, tag.icon, base);
        // `right` is the last usable pixel, so a tag may end exactly there. The first one that
        // does not fit ends the row, even if a later one is narrower.
        if (x + kTagGap + size.width() > right + 1)
            return;
        x += kTagGap;
        AppPill::paint(painter, QPoint(x, line.center().y() - size.height() / 2 + 1), tag.text,
                       tag.ink, tag.icon, true, base);
        x += size.width();
    }
}

// The thumbnail cut to a rounded square, or a box icon on a soft square.
void paintPicture(QPainter& painter, const QRect& square, const QString& storedName) {
    // The thumbnail is requested in device pixels to stay sharp on dense screens: a 40 px square
    // at ratio 1.5 asks for 60. Without a device the ratio is 1.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap thumbnail =
        ProductThumbnail::of(storedName, static_cast<int>(std::ceil(square.width() * ratio)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (thumbnail.isNull()) {
        AppBoxDecoration{AppColorRole::muted, std::nullopt, 8.0, 0.13}.paint(painter, square);
        AppIcon::paint(painter, square, QStringLiteral("inventory_2"),
                       AppInk(AppColorRole::muted).textColor(), 22);
    } else {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(square), 8, 8);
        painter.setClipPath(clip);
        // The picture covers the square and keeps its proportions; the clip hides the excess. An
        // 80 x 40 image in a 40 px square stays 80 x 40 and loses 20 px on the left and right.
        const QSizeF shown =
            QSizeF(thumbnail.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(square.center().x() - shown.width() / 2 + 0.5,
                            square.center().y() - shown.height() / 2 + 0.5, shown.width(),
                            shown.height());
        painter.drawPixmap(target, thumbnail, QRectF(thumbnail.rect()));
    }
    painter.restore();
}

// What remains of a pill after fitting; the icon can be empty although one was given.
struct FittedPill {
    QString text;
    QString icon;
};

// A pill never spills into the next column: in a narrow one it drops its
// icon first, then shortens its text.
FittedPill fittedPill(const QString& text, const QString& icon, int width, const QFont& base) {
    FittedPill fitted{text, icon};
    QSize size = AppPill::measure(fitted.text, fitted.icon, base);
    if (size.width() > width) {
        fitted.icon.clear();
        size = AppPill::measure(fitted.text, fitted.icon, base);
    }
    // After the first pass the text ends in an ellipsis, so two characters go and one comes back:
    // "Pagada" becomes "Pagad…", then "Paga…". Shortening stops at one letter and the ellipsis.
    while (size.width() > width && fitted.text.size() > 2) {
        fitted.text = fitted.text.left(fitted.text.size() - (fitted.text.endsWith(u'…') ? 2 : 1)) +
                      u'…';
        size = AppPill::measure(fitted.text, fitted.icon, base);
    }
    return fitted;
}

}  // namespace

// The height the cell needs, whatever the width, since its texts are elided and do not wrap.
int AppCell::height(const QFont& base) const {
    if (pill)
        return subtitle.isEmpty() ? AppPill::measure(text, icon, base).height()
                                  : boxSize(text, subtitle, base).height();
    const bool avatar = !badge.isEmpty() || !badgeIcon.isEmpty();
    // A badge raises the first line to at least 28 px, even when the text is lower.
    const int first =
        std::max(QFontMetrics(sized(base, 14, 400)).height(), avatar ? kBadgeSize : 0);
    const int text =
        subtitle.isEmpty() ? first : first + 2 + QFontMetrics(sized(base, 12, 400)).height();
    const int lines = progress ? text + kBarGap + kBarHeight : text;
    // The picture stands beside the lines, so it sets a least height and adds nothing to them.
    return picture ? std::max(lines, kPictureSide) : lines;
}

// The width at which nothing has to be shortened. Tags lengthen the first line only, so it
// competes with the subtitle for the widest. Text of 80.4 px with tags of 46 beats a subtitle of
// 100 and gives 127 after rounding up; an icon adds 16 + 6, making 149.
int AppCell::width(const QFont& base) const {
    if (pill)
        return subtitle.isEmpty() ? AppPill::measure(text, icon, base).width()
                                  : boxSize(text, subtitle, base).width();
    const QFontMetricsF main(sized(base, 14, bold ? 800 : 400));
    const QFontMetricsF second(sized(base, 12, 400));
    const QString firstText = singleLine(text);
    const double lines =
        std::max(main.horizontalAdvance(firstText),
                 subtitle.isEmpty() ? 0.0 : second.horizontalAdvance(singleLine(subtitle)));
    const double firstLine = main.horizontalAdvance(firstText) + tagsWidth(tags, base);
    const bool avatar = !badge.isEmpty() || !badgeIcon.isEmpty();
    // Rounding up matters: a pixel lost to truncation could elide text that should just fit.
    return static_cast<int>(std::ceil(std::max(lines, firstLine))) +
           (icon.isEmpty() ? 0 : kIconSize + kIconGap) + (avatar ? kBadgeSize + 10 : 0) +
           (picture ? kPictureSide + kPictureGap : 0);
}

// What is left for the first line, tags included, once picture, badge and icon have taken their
// share: 200 px with a badge and an icon leave 200 - 38 - 22 = 140. The result can be negative in
// a very narrow area, so shownText() raises it to 0 before eliding.
int AppCell::textRoom(int areaWidth) const {
    const bool avatar = !badge.isEmpty() || !badgeIcon.isEmpty();
    return areaWidth - (picture ? kPictureSide + kPictureGap : 0) - (avatar ? kBadgeSize + 10 : 0) -
           (icon.isEmpty() ? 0 : kIconSize + kIconGap);
}

// Answers which first-line text paint() would show at this width, without drawing. It has to use
// the same fonts and room as paint(), or the answer and the picture differ.
QString AppCell::shownText(int areaWidth, const QFont& base, bool forceBold, double px) const {
    if (pill && !subtitle.isEmpty()) {
        // The box is never wider than the area, and its side padding comes off before the text is
        // measured.
        const int inside =
            std::min(boxSize(text, subtitle, base).width(), areaWidth) - 2 * kBoxPadX;
        return QFontMetrics(sized(base, 12, 700))
            .elidedText(singleLine(text), Qt::ElideRight, std::max(0, inside));
    }
    if (pill)
        return fittedPill(text, icon, areaWidth, base).text;
    QFont main = sized(base, px, bold || forceBold ? 800 : 400);
    main.setStrikeOut(struck);
    const int room = textRoom(areaWidth) - tagsWidth(tags, base);
    return QFontMetrics(main).elidedText(singleLine(text), Qt::ElideRight, std::max(0, room));
}

// The two pill forms are drawn and return early. For a plain cell, `line` holds the room still
// free in the first text line: picture, badge and icon each cut their part off it, and the text,
// subtitle and bar use what remains.
void AppCell::paint(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                    const QFont& base, bool forceBold, double px) const {
    if (pill && !subtitle.isEmpty()) {
        paintBox(painter, area, alignment, text, subtitle, ink, base);
        return;
    }
    if (pill) {
        const FittedPill fitted = fittedPill(text, icon, area.width(), base);
        const QSize size = AppPill::measure(fitted.text, fitted.icon, base);
        const int x = alignment & Qt::AlignRight ? area.right() - size.width() + 1 : area.left();
        AppPill::paint(painter, QPoint(x, area.center().y() - size.height() / 2 + 1), fitted.text,
                       ink, fitted.icon, true, base);
        return;
    }
    painter.save();
    QFont main = sized(base, px, bold || forceBold ? 800 : 400);
    main.setStrikeOut(struck);
    const QFont second = sized(base, 12, 400);
    const int mainHeight = QFontMetrics(main).height();
    const int textHeight =
        subtitle.isEmpty() ? mainHeight : mainHeight + 2 + QFontMetrics(second).height();
    const int total = progress ? textHeight + kBarGap + kBarHeight : textHeight;
    // Text, subtitle and bar are centred as one block, so `line` starts higher when there is more
    // below it.
    QRect line(area.left(), area.center().y() - total / 2 + 1, area.width(), mainHeight);
    if (picture) {
        paintPicture(painter,
                     QRect(area.left(), area.center().y() - kPictureSide / 2 + 1, kPictureSide,
                           kPictureSide),
                     *picture);
        // setLeft() moves just the left edge, so the line gets narrower and its right end stays
        // put.
        line.setLeft(line.left() + kPictureSide + kPictureGap);
    }
    if (!badge.isEmpty() || !badgeIcon.isEmpty()) {
        const QRect circle(area.left(), area.center().y() - kBadgeSize / 2 + 1, kBadgeSize,
                           kBadgeSize);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // A badge icon wins over badge text: the text goes in white on a full-colour circle, the
        // icon on a tinted one.
        if (badgeIcon.isEmpty()) {
            painter.setBrush(badgeInk.color());
            painter.drawEllipse(circle);
            painter.setFont(sized(base, 13, 800));
            painter.setPen(Qt::white);
            painter.drawText(circle, Qt::AlignCenter, badge);
        } else {
            painter.setBrush(AppTheme::tint(badgeInk.color(), 0.13));
            painter.drawEllipse(circle);
            AppIcon::paint(painter, circle, badgeIcon, badgeInk.textColor(), kIconSize);
        }
        line.setLeft(line.left() + kBadgeSize + 10);
    }
    if (!icon.isEmpty()) {
        // In a right-aligned cell the icon stands at the right edge and the text ends before it;
        // otherwise it leads the text.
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
    const QString firstText = singleLine(text);
    // Without tags the text follows the cell's alignment. With them it is drawn from the left,
    // because the tags continue where it ends.
    if (tags.isEmpty()) {
        painter.drawText(line, horizontal | Qt::AlignVCenter,
                         QFontMetrics(main).elidedText(firstText, Qt::ElideRight, line.width()));
    } else {
        // The tags' room is set aside first, so a long text is shortened before a tag is dropped.
        const int room = std::max(0, line.width() - tagsWidth(tags, base));
        const QFontMetrics metrics(main, painter.device());
        const int advance = metrics.horizontalAdvance(firstText);
        const QString shown =
            advance <= room ? firstText : metrics.elidedText(firstText, Qt::ElideRight, room);
        // The drawn extent gives the point where the first tag's gap begins.
        const QRect drawn = painter.boundingRect(line, Qt::AlignLeft | Qt::AlignVCenter, shown);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, shown);
        paintTags(painter, tags, drawn.right() + 1, line.right(), line, base);
    }
    if (!subtitle.isEmpty()) {
        painter.setFont(second);
        painter.setPen(subtitleInk.textColor());
        // bottom() is the last pixel of the first line, so + 3 leaves the 2 px gap that textHeight
        // counts.
        const QRect below(line.left(), line.bottom() + 3, line.width(),
                          QFontMetrics(second).height());
        painter.drawText(
            below, horizontal | Qt::AlignVCenter,
            QFontMetrics(second).elidedText(singleLine(subtitle), Qt::ElideRight, below.width()));
    }
    // The bar starts at the text's left edge, after any picture or badge, 6 px below the last text
    // line.
    if (progress)
        paintBar(painter, QRect(line.left(), line.top() + textHeight + kBarGap, line.width(),
                                kBarHeight),
                 *progress, progressInk);
    painter.restore();
}
