#include "ui/shared/inputs/app_chip.h"

#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QFontMetrics>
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
    included_ = locked_ || included;
    update();
}

QString AppChip::iconName() const {
    if (locked_)
        return QStringLiteral("lock");
    return included_ ? QStringLiteral("check") : QStringLiteral("add");
}

QSize AppChip::sizeHint() const {
    return {QFontMetrics(chipFont(font())).horizontalAdvance(text()) + kIconSize + 34, kHeight};
}

void AppChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = AppTheme::colors();
    const QColor ink = included_ ? colors.accent : colors.muted;
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(included_ ? AppTheme::tint(colors.accent, 0.5) : colors.line, 1));
    painter.setBrush(included_ ? AppTheme::tint(colors.accent, 0.12) : Qt::transparent);
    painter.drawRoundedRect(area, kHeight / 2.0, kHeight / 2.0);
    AppIcon::paint(painter, QRectF(12, (height() - kIconSize) / 2.0, kIconSize, kIconSize),
                   iconName(), ink, kIconSize);
    painter.setFont(chipFont(font()));
    painter.setPen(ink);
    painter.drawText(QRectF(12 + kIconSize + 6, 0, width() - kIconSize - 24, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}
