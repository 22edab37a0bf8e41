#pragma once

#include "ui/shared/theme/app_text_style.h"

#include <QLabel>

// A text of the kit in a given style that follows the theme.
class AppLabel : public QLabel {
    Q_OBJECT
public:
    explicit AppLabel(const QString& text, AppTextStyle style = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    // The text as given, before any cut.
    const QString& fullText() const { return fullText_; }
    void setTextStyle(AppTextStyle style);
    // Keeps at most `lines` lines (0 = no limit) and cuts the last one with an
    // ellipsis when the text does not fit.
    void setMaxLines(int lines);
    // Wraps and never loses a line: nested layouts do not always ask a
    // wrapped text for the height its width needs, so the label keeps that
    // height as its minimum.
    void setKeepsEveryLine(bool keeps);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyStyle();
    void updateElision();
    void applyLineFloor();
    QString fitted() const;

    AppTextStyle style_;
    QString fullText_;
    int maxLines_ = 0;
    bool keepsEveryLine_ = false;
};

// A label of the kit whose text wraps onto as many lines as its width needs.
AppLabel* wrappedLabel(const QString& text, AppTextStyle style = {}, QWidget* parent = nullptr);
// A wrapping label that never loses a line (see AppLabel::setKeepsEveryLine).
AppLabel* everyLineLabel(const QString& text, AppTextStyle style = {}, QWidget* parent = nullptr);
