#pragma once

#include <QString>

class QWidget;

// A muted line with a pointing finger that says what tapping a tile does.
QWidget* appTapHint(const QString& text);
