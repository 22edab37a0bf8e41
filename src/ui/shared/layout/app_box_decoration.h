#pragma once

#include "ui/shared/theme/app_ink.h"

#include <optional>

class QPainter;
class QRectF;

// The fill, border and corner radius of a box of the kit.
struct AppBoxDecoration {
    AppInk fill = AppColorRole::surface;
    std::optional<AppInk> border = AppInk(AppColorRole::line);
    double radius = 18;
    // Opacity of the fill colour (tinted tiles use 0.11 to 0.14).
    double fillOpacity = 1.0;
    double borderOpacity = 1.0;

    void paint(QPainter& painter, const QRectF& area) const;
};

// Surface colour, 1-px line border, corner radius 18: stat cards, the data
// list's table and most panels.
AppBoxDecoration appCard();
