#pragma once

#include "ui/shared/theme/app_text_style.h"

#include <QWidget>

// One line of text that shrinks its font to fit the width instead of wrapping
// or cutting: the values of stat cards.
class AppFitText : public QWidget {
    Q_OBJECT
public:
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
