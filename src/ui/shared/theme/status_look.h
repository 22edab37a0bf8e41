#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QString>

// How one status is shown wherever it appears (a pill, a tile, a list cell):
// its words, its colour and its icon (empty where the status shows none).
struct StatusLook {
    QString text;
    AppInk ink;
    QString icon;
};
