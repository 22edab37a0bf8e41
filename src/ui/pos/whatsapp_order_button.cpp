/*
 * Paints a round button with the chat mark in its middle. The hover look is not stored: entering
 * and leaving only ask for a repaint, and the paint asks whether the mouse is over.
 */
#include "ui/pos/whatsapp_order_button.h"

#include "ui/shared/theme/app_theme.h"
#include "ui/shared/theme/whatsapp_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kMark = 22;
constexpr double kTint = 0.14;
constexpr double kHoverTint = 0.24;
}  // namespace

WhatsAppOrderButton::WhatsAppOrderButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Pedido por WhatsApp"));
    setAccessibleName(QStringLiteral("Pedido por WhatsApp"));
}

void WhatsAppOrderButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::tint(WhatsAppIcon::kGreen, underMouse() ? kHoverTint : kTint));
    painter.drawEllipse(rect());
    // A mark of 22 in a button of 40 leaves 9 pixels on each side. The move comes before the
    // scaling, so those 9 stay whole pixels while the path shrinks by 22/24.
    const double offset = (kSize - kMark) / 2.0;
    painter.translate(offset, offset);
    painter.scale(kMark / 24.0, kMark / 24.0);
    painter.setBrush(WhatsAppIcon::kGreen);
    painter.drawPath(WhatsAppIcon::mark());
}

void WhatsAppOrderButton::enterEvent(QEnterEvent* event) {
    update();
    QAbstractButton::enterEvent(event);
}

void WhatsAppOrderButton::leaveEvent(QEvent* event) {
    update();
    QAbstractButton::leaveEvent(event);
}
