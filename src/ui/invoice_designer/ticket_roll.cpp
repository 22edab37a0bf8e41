/*
 * Turns ticket text into a painted strip whose size follows from its lines. setTicket stores the
 * split text and asks for a new layout and a repaint; sizeHint measures the natural size, and
 * heightForWidth and paintEvent shrink it by the same scaleFor factor. Measuring and painting both
 * take each row from rowHeight, so the space reserved and the space drawn agree.
 */
#include "ui/invoice_designer/ticket_roll.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPadding = 18;
constexpr int kShadow = 6;
const QColor kInk(0x1A, 0x1A, 0x1A);

QFont monospace(int points, bool bold) {
    QFont font(QStringLiteral("monospace"), points, bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

}  // namespace

TicketRoll::TicketRoll(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

TicketRoll::LineStyle TicketRoll::lineStyle(const QString& line, bool bigTotal) {
    // Trimmed first, so a centred or indented total also counts; the match is case-sensitive and
    // takes any row that begins with TOTAL.
    if (bigTotal && line.trimmed().startsWith(QLatin1String("TOTAL")))
        return {monospace(22, true), 1.15};
    return {monospace(11, false), 1.35};
}

void TicketRoll::setTicket(const QString& text, int columns, bool bigTotal) {
    lines_ = text.split(QLatin1Char('\n'));
    columns_ = columns;
    bigTotal_ = bigTotal;
    updateGeometry();
    update();
}

int TicketRoll::rowHeight(const QString& line) const {
    const LineStyle style = lineStyle(line, bigTotal_);
    return int(std::ceil(QFontMetricsF(style.font).height() * style.lineHeight));
}

QSize TicketRoll::sizeHint() const {
    const QFontMetricsF metrics(monospace(11, false));
    // With an advance of 9 pixels and 32 columns the text is 288 wide, and the hint 288 + 36 + 6 =
    // 330.
    const int paper = int(std::ceil(metrics.horizontalAdvance(QLatin1Char('M')) * columns_));
    int height = 0;
    for (const QString& line : lines_)
        height += rowHeight(line);
    return {paper + 2 * kPadding + kShadow, height + 2 * kPadding + kShadow};
}

QSize TicketRoll::minimumSizeHint() const {
    const int width = sizeHint().width() / 2;
    return {width, heightForWidth(width)};
}

// Capped at 1, so a wide widget does not enlarge the ticket; with a natural width of 330, a width
// of 165 gives 0.5.
double TicketRoll::scaleFor(int width) const {
    return std::min(1.0, double(width) / sizeHint().width());
}

int TicketRoll::heightForWidth(int width) const {
    return int(std::ceil(sizeHint().height() * scaleFor(width)));
}

void TicketRoll::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = scaleFor(width());
    painter.scale(scale, scale);
    const QSize natural = sizeHint();
    const QRectF paper(0, 0, natural.width() - kShadow, natural.height() - kShadow);
    // Six faint copies overlap, the furthest first, so the shadow is darkest next to the paper.
    for (int step = kShadow; step > 0; --step) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 10));
        painter.drawRoundedRect(paper.translated(step / 2.0, step), 4, 4);
    }
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(paper, 4, 4);
    painter.setPen(kInk);
    double y = kPadding;
    for (const QString& line : lines_) {
        const LineStyle style = lineStyle(line, bigTotal_);
        const int row = rowHeight(line);
        painter.setFont(style.font);
        painter.drawText(QRectF(kPadding, y, paper.width() - kPadding, row),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, line);
        y += row;
    }
}
