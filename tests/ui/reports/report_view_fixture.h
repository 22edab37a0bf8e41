#pragma once

#include "ui/shared/theme/app_theme.h"

#include <QString>
#include <QStringList>

class QWidget;

// The texts of each row named `rowName` within, joined by " | ".
QStringList rowTexts(QWidget* within, const QString& rowName);
// Whether the kit label is drawn in the role's text colour.
bool drawnIn(const QWidget* label, AppColorRole role);
