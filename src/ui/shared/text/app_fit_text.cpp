/*
 * Draws a single line of text at the largest size, up to the styled one, that fits the widget's
 * width. The fitting happens anew in each paint, so a resize needs no stored state. The size hint
 * reports the width at the full styled size, whatever the widget was given.
 */
#include "ui/shared/text/app_fit_text.h"

#include <QPainter>

#include <cmath>

AppFitText::AppFitText(const QString& text, AppTextStyle style, QWidget* parent)
    : QWidget(parent), text_(text), style_(style) {
    // Ignored lets a layout make the widget narrower than its hint, which is what gives the
    // shrinking something to do.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QFont AppFitText::styledFont() const {
    QFont styled = font();
    styled.setPixelSize(static_cast<int>(std::lround(style_.px)));
    styled.setWeight(static_cast<QFont::Weight>(style_.weight));
    return styled;
}

QSize AppFitText::sizeHint() const {
    const QFontMetrics metrics(styledFont());
    return {metrics.horizontalAdvance(text_), metrics.height()};
}

QSize AppFitText::minimumSizeHint() const {
    return {24, sizeHint().height()};
}

void AppFitText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont fitted = styledFont();
    const int natural = QFontMetrics(fitted).horizontalAdvance(text_);
    QString shown = text_;
    // The first guess is proportional: a 20 px text 200 wide in a widget 150 wide starts at 15 px,
    // then steps down a pixel at a time.
    if (natural > width() && natural > 0) {
        // Hinting keeps widths from scaling exactly with the size.
        int px = std::max(kSmallestPx, fitted.pixelSize() * width() / natural);
        fitted.setPixelSize(px);
        while (px > kSmallestPx && QFontMetrics(fitted).horizontalAdvance(text_) > width())
            fitted.setPixelSize(--px);
        // Still too wide at the smallest size: an ellipsis, not a cut edge.
        if (QFontMetrics(fitted).horizontalAdvance(text_) > width())
            shown = QFontMetrics(fitted).elidedText(text_, Qt::ElideRight, width());
    }
    painter.setFont(fitted);
    painter.setPen(style_.ink.textColor());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}
