/*
 * Draws one choice as a fixed-size button, by hand in paintEvent. The title lives in the button's
 * own text and the description in a field; setSelected stores a flag and asks for a repaint, which
 * takes colours, border and icon from it. A click alone does not change the selection: the owner
 * does that through setSelected.
 */
#include "ui/config/rubro_chip.h"

#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"
#include "ui/shared/theme/pixel_font.h"

#include <QPainter>

namespace {

constexpr int kPad = 12;
constexpr int kIcon = 18;
constexpr int kHeight = 74;

}  // namespace

RubroChip::RubroChip(const QString& title, const QString& description, QWidget* parent)
    : QAbstractButton(parent), description_(description) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setToolTip(description);
}

void RubroChip::setSelected(bool selected) {
    selected_ = selected;
    update();
}

QSize RubroChip::sizeHint() const {
    return {kWidth, kHeight};
}

void RubroChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = AppTheme::colors();
    // The inset of 1 makes room for the selected border: a pen 2 wide is centred on the edge and
    // so reaches 1 outwards.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    AppBoxDecoration{AppColorRole::surface, std::nullopt, 12}.paint(painter, area);
    if (selected_)
        AppBoxDecoration{AppColorRole::accent, std::nullopt, 12, 0.10}.paint(painter, area);
    painter.setPen(QPen(selected_ ? colors.accent : colors.line, selected_ ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area, 12, 12);

    const QRect icon(kPad, kPad, kIcon, kIcon);
    AppIcon::paint(
        painter, icon,
        selected_ ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
        selected_ ? colors.accent : colors.muted, kIcon);
    const QFont titleFont = pixelFont(14, QFont::Bold);
    painter.setFont(titleFont);
    painter.setPen(colors.text);
    // QRect::right() is the last pixel inside, 12 + 18 - 1 = 29, so the title starts at 37 and is
    // 250 - 29 - 8 - 12 = 201 wide, which ends it at the right padding.
    const QRect titleArea(icon.right() + 8, kPad - 1, width() - icon.right() - 8 - kPad, kIcon + 2);
    painter.drawText(titleArea, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(titleFont).elidedText(text(), Qt::ElideRight, titleArea.width()));
    painter.setFont(pixelFont(12, QFont::Normal));
    painter.setPen(colors.muted);
    // Starts at 29 + 6 = 35 and is 74 - 29 - 14 = 31 high. Text that wraps past that is clipped;
    // the tooltip has it whole.
    painter.drawText(
        QRect(kPad, icon.bottom() + 6, width() - 2 * kPad, height() - icon.bottom() - 6 - 8),
        Qt::TextWordWrap | Qt::AlignTop | Qt::AlignLeft, description_);
}
