#pragma once

#include "support/selling_fixture.h"

#include <QSize>
#include <QStringList>

#include <functional>

class PosScreen;
class QWidget;

// The texts of every label under `widget`, empty ones left out.
QStringList labelsOf(QWidget* widget);
// The selling page shown at `size`, a register open, once its first load is done.
PosScreen* shownScreen(QSize size);
