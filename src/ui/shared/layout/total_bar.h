#pragma once

#include "ui/shared/theme/app_text_style.h"

#include <QWidget>

class AppLabel;

// The line under a list that names its total on the left and shows the
// figure on the right, in `figureStyle`.
class TotalBar : public QWidget {
    Q_OBJECT
public:
    TotalBar(const QString& title, AppTextStyle figureStyle, QWidget* parent = nullptr);

    AppLabel* figure() const { return figure_; }

private:
    AppLabel* figure_;
};
