/*
 * Turns the path data into a QPainterPath and fills it, scaled to the widget, in one colour. The
 * parse runs on first use and its result is a static that the icons share. A widget therefore
 * holds nothing but its colour, and a repaint only scales and fills.
 */
#include "ui/shared/theme/whatsapp_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace {

// Our own drawing (absolute M, L, C and Z only): the outline of a round
// bubble with a tail at the lower left, its inner edge, and a handset.
const char kMarkPath[] =
    "M 12 2 C 17.52 2 22 6.48 22 12 C 22 17.52 17.52 22 12 22 "
    "C 10.3 22 8.7 21.6 7.3 20.8 L 2.5 22 L 3.7 17.4 C 2.6 15.8 2 14 2 12 "
    "C 2 6.48 6.48 2 12 2 Z "
    "M 12 3.7 C 7.42 3.7 3.7 7.42 3.7 12 C 3.7 13.7 4.2 15.3 5.1 16.6 L 4.4 19.4 "
    "L 7.3 18.7 C 8.7 19.7 10.3 20.3 12 20.3 C 16.58 20.3 20.3 16.58 20.3 12 "
    "C 20.3 7.42 16.58 3.7 12 3.7 Z "
    "M 8.6 7.4 C 8.9 7.2 9.4 7.2 9.6 7.6 L 10.5 9.6 C 10.6 9.9 10.5 10.2 10.3 10.4 "
    "L 9.7 11 C 10.3 12.3 11.4 13.5 12.8 14.2 L 13.5 13.6 C 13.7 13.4 14.1 13.3 14.4 13.5 "
    "L 16.3 14.4 C 16.7 14.6 16.8 15.1 16.6 15.4 L 16 16.3 C 15.6 16.8 14.9 17 14.3 16.8 "
    "C 11.2 15.9 8.4 13.2 7.4 10 C 7.2 9.4 7.4 8.7 7.9 8.3 Z";

QPainterPath parsePath(const QString& data) {
    // Matches either a command letter or a number; the blanks between them match nothing and are
    // skipped.
    static const QRegularExpression token(QStringLiteral("[MLCZ]|-?[0-9.]+"));
    QPainterPath path;
    // With odd-even filling the nested outlines alternate: between the bubble's outer and inner
    // edge is filled, inside the inner edge is empty, and the handset within it is filled again.
    path.setFillRule(Qt::OddEvenFill);
    QChar command;
    QList<qreal> numbers;
    // Tried after each number, it does nothing until the command has its full set: a C draws at
    // its sixth number. The command stays set, so six more numbers would draw another curve.
    const auto flush = [&] {
        if (command == QLatin1Char('M') && numbers.size() == 2)
            path.moveTo(numbers[0], numbers[1]);
        else if (command == QLatin1Char('L') && numbers.size() == 2)
            path.lineTo(numbers[0], numbers[1]);
        else if (command == QLatin1Char('C') && numbers.size() == 6)
            path.cubicTo(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
        else
            return;
        numbers.clear();
    };
    for (const QRegularExpressionMatch& match : token.globalMatch(data)) {
        const QString part = match.captured();
        if (part.front().isLetter()) {
            command = part.front();
            // Numbers left from an incomplete set must not count towards the new command.
            numbers.clear();
            if (command == QLatin1Char('Z'))
                path.closeSubpath();
        } else {
            numbers.append(part.toDouble());
            flush();
        }
    }
    return path;
}

}  // namespace

WhatsAppIcon::WhatsAppIcon(int size, const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

const QPainterPath& WhatsAppIcon::mark() {
    static const QPainterPath path = parsePath(QString::fromLatin1(kMarkPath));
    return path;
}

void WhatsAppIcon::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

void WhatsAppIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 24-unit grid to the widget: at 48 pixels the factor is 2, so grid point 12 lands at
    // pixel 24.
    painter.scale(width() / 24.0, height() / 24.0);
    painter.fillPath(mark(), color_);
}
