#pragma once

#include "ui/shared/layout/app_stat_card.h"

#include <QString>

// A stat tile whose figure is a count of things.
AppStatCard* countTile(const QString& icon, const QString& label, qint64 count,
                       const QString& caption, AppInk ink);
