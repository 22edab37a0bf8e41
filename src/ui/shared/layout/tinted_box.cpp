/*
 * Two makers of box decorations from one ink: the first leaves the border empty, the second uses
 * the ink for fill and border.
 */
#include "ui/shared/layout/tinted_box.h"

AppBoxDecoration tintedFill(AppInk ink, double fillOpacity, double radius) {
    return {.fill = ink, .border = std::nullopt, .radius = radius, .fillOpacity = fillOpacity};
}

AppBoxDecoration tintedFrame(AppInk ink, double fillOpacity, double borderOpacity, double radius) {
    return {.fill = ink,
            .border = ink,
            .radius = radius,
            .fillOpacity = fillOpacity,
            .borderOpacity = borderOpacity};
}
