#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QString>

// How a repair's status is drawn as a pill: its colour and icon.
struct RepairStatusLook {
    AppInk ink;
    QString icon;

    static RepairStatusLook of(const QString& status);
};
