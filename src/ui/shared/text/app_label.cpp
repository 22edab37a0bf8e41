/*
 * Keeps the full text apart from what QLabel shows, so that a cut text can be fitted again when
 * the width or font changes. With a line limit, the shown text is recomputed and the full one
 * moves to the tooltip if something was cut. Without a limit, a label can instead raise its
 * minimum height to that of its wrapped text.
 */
#include "ui/shared/text/app_label.h"

#include <QEvent>
#include <QTextLayout>

#include <algorithm>

AppLabel::AppLabel(const QString& text, AppTextStyle style, QWidget* parent)
    : QLabel(text, parent), style_(style), fullText_(text) {
    AppTheme::follow(this, [this] { applyStyle(); });
}

// QLabel::setText is not virtual, so a call through a QLabel pointer would leave fullText_ behind
// and the next refit would bring back the old text.
void AppLabel::setText(const QString& text) {
    fullText_ = text;
    QLabel::setText(text);
    updateElision();
}

void AppLabel::setTextStyle(AppTextStyle style) {
    style_ = style;
    applyStyle();
}

void AppLabel::applyStyle() {
    setStyleSheet(style_.css());
}

void AppLabel::setMaxLines(int lines) {
    maxLines_ = lines;
    setWordWrap(lines > 1);
    setMinimumWidth(lines > 0 ? 24 : 0);
    // Ignored lets a layout squeeze the label below its text's width, down to the 24 px minimum
    // set above; the elision then deals with the rest.
    setSizePolicy(lines > 0 ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                  QSizePolicy::Preferred);
    updateElision();
}

QString AppLabel::fitted() const {
    const QFontMetrics metrics = fontMetrics();
    const int width = std::max(1, contentsRect().width() - 2 * margin());
    if (maxLines_ == 1)
        return metrics.elidedText(fullText_, Qt::ElideRight, width);
    QTextLayout layout(fullText_, font());
    // A word longer than the line (a code, a pasted scan) breaks inside.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last allowed line receives all the remaining text and is cut only if that is too
        // wide. With a limit of 2, the first line is stored whole and the second takes this
        // branch.
        if (lines.size() == maxLines_ - 1) {
            lines << metrics.elidedText(fullText_.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << fullText_.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

void AppLabel::updateElision() {
    if (maxLines_ <= 0 || width() <= 0)
        return;
    const QString shown = fitted();
    if (shown != text())
        QLabel::setText(shown);
    // Only broken into lines, the text is whole and needs no tooltip.
    setToolTip(shown.simplified() == fullText_.simplified() ? QString() : fullText_);
}

void AppLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateElision();
    applyLineFloor();
}

void AppLabel::setKeepsEveryLine(bool keeps) {
    keepsEveryLine_ = keeps;
    setWordWrap(true);
    applyLineFloor();
}

void AppLabel::applyLineFloor() {
    // A line limit wins over the floor, and before the label has a width there is nothing to
    // measure.
    if (!keepsEveryLine_ || maxLines_ > 0 || width() <= 0)
        return;
    // Measured directly: QLabel's own answer never drops below the minimum
    // this sets, so it could only grow.
    const QMargins margins = contentsMargins();
    const QRect room(0, 0, std::max(1, width() - margins.left() - margins.right() - 2 * margin()),
                     QWIDGETSIZE_MAX);
    const int needed =
        fontMetrics().boundingRect(room, Qt::TextWordWrap | alignment(), text()).height() +
        margins.top() + margins.bottom() + 2 * margin();
    if (needed != minimumHeight())
        setMinimumHeight(needed);
}

void AppLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new font or style sheet changes the text's width without any resize, so the old cut may no
    // longer fit.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateElision();
}

AppLabel* wrappedLabel(const QString& text, AppTextStyle style, QWidget* parent) {
    auto* label = new AppLabel(text, style, parent);
    label->setWordWrap(true);
    return label;
}

AppLabel* everyLineLabel(const QString& text, AppTextStyle style, QWidget* parent) {
    auto* label = new AppLabel(text, style, parent);
    label->setKeepsEveryLine(true);
    return label;
}
