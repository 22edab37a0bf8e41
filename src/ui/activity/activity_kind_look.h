#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QString>

// The icon and colour of each kind of log entry, for its badge.
struct ActivityKindLook {
    QString icon;
    AppInk ink;

    static ActivityKindLook of(const QString& kind);
};
