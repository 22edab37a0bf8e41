#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QFont>
#include <QString>

class QPushButton;

// A flat button of accent text, with an optional 18-px icon in front: the
// small actions inside cards and dialogs ("Pegar", "Marcar todos").
QPushButton* appTextButton(const QString& text, const QString& icon = {});
// The same in another colour ("Limpiar" in red).
QPushButton* appTextButton(const QString& text, const QString& icon, AppInk ink);

// The system's fixed-width font at a pixel size: codes and ids to read out.
QFont appMonospace(int pixelSize, bool bold = false);
