#pragma once

#include <QFont>

// The application's font at `pixelSize` pixels and `weight`, for text a
// widget paints itself.
QFont pixelFont(int pixelSize, QFont::Weight weight);
