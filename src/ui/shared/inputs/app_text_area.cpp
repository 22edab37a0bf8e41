#include "ui/shared/inputs/app_text_area.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace {
// Border and padding of the field above and below the text, and a pixel of
// rounding on each side.
constexpr int kPaddingAndBorder = 2 * (8 + 1 + 1);
}  // namespace

AppTextArea::AppTextArea(const QString& label, int minLines, int maxLines, QWidget* parent)
    : QWidget(parent), field_(new QPlainTextEdit), minLines_(minLines), maxLines_(maxLines) {
    auto* column = columnLayout(this, 5);
    auto* title = everyLineLabel(label, {13, 600}, this);
    title->setBuddy(field_);
    column->addWidget(title);
    field_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { border-radius: 11px; padding: 8px 12px; }"));
    field_->setTabChangesFocus(true);
    column->addWidget(field_);
    connect(field_->document(), &QTextDocument::contentsChanged, this, &AppTextArea::fitToText);
    field_->installEventFilter(this);
    fitToText();
}

bool AppTextArea::eventFilter(QObject* watched, QEvent* event) {
    // A new width wraps the text anew; the style sheet brings its own font.
    if (watched == field_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        fitToText();
    return QWidget::eventFilter(watched, event);
}

void AppTextArea::fitToText() {
    field_->ensurePolished();
    // Wrapped lines count, so the height follows what the user sees.
    int lines = 0;
    for (QTextBlock block = field_->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    const int shown = std::clamp(lines, minLines_, maxLines_);
    const int margins = 2 * qCeil(field_->document()->documentMargin());
    // The field lays each line out on whole pixels.
    const int lineHeight = qCeil(QFontMetricsF(field_->document()->defaultFont()).lineSpacing());
    field_->setFixedHeight(shown * lineHeight + margins + kPaddingAndBorder);
}
