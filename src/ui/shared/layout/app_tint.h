#pragma once

#include "ui/shared/layout/app_box_decoration.h"

// A faint wash of `ink` at `opacity` with no border and corners of `radius`:
// a figure, a total or a piece of advice set apart inside a card.
AppBoxDecoration appTint(AppInk ink, double opacity, double radius);
