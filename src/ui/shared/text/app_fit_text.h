#pragma once

#include "ui/shared/theme/app_text_style.h"

#include <QWidget>

// One line of text that shrinks its font to fit the width instead of wrapping
// or cutting, down to a floor where it ends in an ellipsis: the values of
// stat cards.
class AppFitText : public QWidget {
    Q_OBJECT
public:
    // It shrinks no further than this.
    static constexpr int kSmallestPx = 10;

    AppFitText(const QString& text, AppTextStyle style, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont styledFont() const;

    QString text_;
    AppTextStyle style_;
};
