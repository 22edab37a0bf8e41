#pragma once

#include "support/selling_fixture.h"

#include <QSize>
#include <QStringList>

#include <functional>

class PosScreen;
class QWidget;

// Runs `shoot` in both themes, at 1366 x 768 and 480 x 800, with the end of
// the picture's file name ("wide-light.png", "narrow-dark.png", ...).
void forEachShot(const std::function<void(const QString& suffix, QSize size)>& shoot);
// The texts of every label under `widget`, empty ones left out.
QStringList labelsOf(QWidget* widget);
// The selling page shown at `size`, a register open, once its first load is done.
PosScreen* shownScreen(QSize size);
