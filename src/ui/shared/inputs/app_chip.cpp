/*
 * Draws a pill-shaped button with an optional leading icon and close mark. Painting, the size hint
 * and the click test share textLeft and closeMarkRect, so a change to the spacing must keep all
 * three in step. Clicking does not change included_ here; the owner does that through setIncluded.
 */
#include "ui/shared/inputs/app_chip.h"

#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kIconSize = 16;
constexpr int kHeight = 34;

QFont chipFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

}  // namespace

AppChip::AppChip(const QString& label, bool locked, QWidget* parent)
    : QAbstractButton(parent), locked_(locked), included_(locked) {
    setText(label);
    setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void AppChip::setIncluded(bool included) {
    // A locked chip stays in, whatever is asked.
    included_ = locked_ || included;
    update();
}

void AppChip::setLeadingIcon(const QString& icon) {
    // A flag of its own, because an empty name is a valid choice that means no icon.
    ownIcon_ = true;
    leadingIcon_ = icon;
    updateGeometry();
    update();
}

void AppChip::setCloseMark(std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    updateGeometry();
    update();
}

QRect AppChip::closeMarkRect() const {
    if (!onClose_)
        return {};
    return {width() - kIconSize - 12, (height() - kIconSize) / 2, kIconSize, kIconSize};
}

int AppChip::textLeft() const {
    // With an icon the text starts at 12 + 16 + 6 = 34.
    return iconName().isEmpty() ? 14 : 12 + kIconSize + 6;
}

void AppChip::mouseReleaseEvent(QMouseEvent* event) {
    // The mark answers in an area of 28 by 32 around its 16 pixel icon, and only if the press is
    // still held on the chip.
    if (onClose_ && event->button() == Qt::LeftButton && isDown() &&
        closeMarkRect().adjusted(-6, -8, 6, 8).contains(event->position().toPoint())) {
        // Released by hand because the base handler is skipped, which keeps the click on the mark
        // from also counting as a click on the chip.
        setDown(false);
        event->accept();
        // A copy, so the function stays alive if it replaces the close action or deletes the chip
        // while it runs.
        const auto onClose = onClose_;
        onClose();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

QString AppChip::iconName() const {
    if (ownIcon_)
        return leadingIcon_;
    if (locked_)
        return QStringLiteral("lock");
    return included_ ? QStringLiteral("check") : QStringLiteral("add");
}

QSize AppChip::sizeHint() const {
    const int closeMark = onClose_ ? kIconSize + 6 : 0;
    return {textLeft() + QFontMetrics(chipFont(font())).horizontalAdvance(text()) + closeMark + 16,
            kHeight};
}

void AppChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = AppTheme::colors();
    const QColor ink = included_ ? colors.accent : colors.muted;
    // Moved in by half a pixel so that the one pixel outline falls on whole pixels.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(included_ ? AppTheme::tint(colors.accent, 0.5) : colors.line, 1));
    painter.setBrush(included_ ? AppTheme::tint(colors.accent, 0.12) : Qt::transparent);
    painter.drawRoundedRect(area, kHeight / 2.0, kHeight / 2.0);
    if (!iconName().isEmpty())
        AppIcon::paint(painter, QRectF(12, (height() - kIconSize) / 2.0, kIconSize, kIconSize),
                       iconName(), ink, kIconSize);
    if (onClose_)
        AppIcon::paint(painter, closeMarkRect(), QStringLiteral("close"), ink, kIconSize);
    painter.setFont(chipFont(font()));
    painter.setPen(ink);
    // Text 50 wide with icon and mark gives a hint of 34 + 50 + 22 + 16 = 122; the mark then
    // starts at 94 and the text may run to 90, which leaves it 56.
    const int right = onClose_ ? closeMarkRect().left() - 4 : width() - 12;
    painter.drawText(QRectF(textLeft(), 0, right - textLeft(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}
