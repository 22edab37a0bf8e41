/*
 * Draws a value as a single hand-painted widget with two tap zones: one around the close mark that
 * deletes, and the rest, which renames. Measuring, painting and hit testing share the same
 * constants, and the text is measured and drawn in the same font, so the zones line up with what
 * is seen. The press is remembered and the release picks the callback.
 */
#include "ui/variants/variant_value_chip.h"

#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kPadLeft = 12;
constexpr int kPadRight = 6;
constexpr int kHeight = 32;
constexpr int kGap = 4;
constexpr int kMark = 20;
constexpr int kMarkIcon = 14;
}  // namespace

VariantValueChip::VariantValueChip(const QString& value, std::function<void()> onRename,
                                   std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent),
      value_(value),
      onRename_(std::move(onRename)),
      onDelete_(std::move(onDelete)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Tocá para renombrar"));
    AppTheme::follow(this, [this] { update(); });
}

QFont VariantValueChip::valueFont() const {
    QFont bold = font();
    bold.setPixelSize(13);
    bold.setWeight(QFont::Bold);
    return bold;
}

// A text 60 pixels wide gives 12 + 60 + 4 + 20 + 6 = 102, and the fixed size policy holds the chip
// to that in a layout.
QSize VariantValueChip::sizeHint() const {
    const int text = QFontMetrics(valueFont()).horizontalAdvance(value_);
    return {kPadLeft + text + kGap + kMark + kPadRight, kHeight};
}

QRect VariantValueChip::closeMark() const {
    return {width() - kPadRight - kMark, (height() - kMark) / 2, kMark, kMark};
}

void VariantValueChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppBoxDecoration look{AppColorRole::accent, AppInk(AppColorRole::accent), kHeight / 2.0,
                                0.08, 0.35};
    look.paint(painter, rect());
    painter.setFont(valueFont());
    painter.setPen(AppTheme::textColor(AppColorRole::accent));
    const QRect mark = closeMark();
    // At a width of 102 the mark starts at 76, which leaves 76 - 4 - 12 = 60 pixels, exactly the
    // measured text.
    painter.drawText(QRect(kPadLeft, 0, mark.left() - kGap - kPadLeft, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, value_);
    AppIcon::paint(painter, mark, QStringLiteral("close"), AppTheme::color(AppColorRole::muted),
                   kMarkIcon);
}

void VariantValueChip::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

// A tap needs a left press and a left release inside the chip, so dragging off cancels it. In a
// chip 102 wide the delete zone runs from x 72 to the right edge, but only over the mark's own
// height.
void VariantValueChip::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = pressed_ && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (!tapped)
        return;
    // The mark's area is a little wider than its icon, so a finger finds it.
    // A copy: the reload the action starts may replace this chip while its dialog is open.
    const std::function<void()> action =
        closeMark().adjusted(-kGap, 0, kPadRight, 0).contains(event->position().toPoint())
            ? onDelete_
            : onRename_;
    // Must stay last: the chip may be gone when this returns, so no member may be touched
    // afterwards.
    action();
}
