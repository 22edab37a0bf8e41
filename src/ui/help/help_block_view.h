#pragma once

#include "help/block.h"

class QWidget;

// A block of a guide as the help page draws it: a sub-heading, a paragraph,
// numbered steps in blue badges, points with a small square, a two-column
// field list, or a note tinted with its level's colour.
QWidget* helpBlockView(const Block& block);
