#pragma once

#include "ui/shared/layout/app_box_decoration.h"

// A box filled with `ink` at `fillOpacity`, without a border: chips and sheets.
AppBoxDecoration tintedFill(AppInk ink, double fillOpacity, double radius);
// A box filled with `ink` at `fillOpacity` inside a line of it at
// `borderOpacity`: bands, notices and highlighted tiles.
AppBoxDecoration tintedFrame(AppInk ink, double fillOpacity, double borderOpacity, double radius);
