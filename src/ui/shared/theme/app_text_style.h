#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QString>

class QWidget;

// Size, weight and colour of a text of the kit.
struct AppTextStyle {
    double px = 14;
    int weight = 400;
    AppInk ink = AppColorRole::text;

    QString css() const;
};

// The text style of table and list headers.
AppTextStyle appTh();
