/*
 * Fills the decoration by field name and leaves its border unset.
 */
#include "ui/shared/layout/app_tint.h"

AppBoxDecoration appTint(AppInk ink, double opacity, double radius) {
    return {.fill = ink, .border = std::nullopt, .radius = radius, .fillOpacity = opacity};
}
