#include "ui/shared/layout/count_tile.h"

#include "ui/shared/layout/app_stat_card.h"

AppStatCard* countTile(const QString& icon, const QString& label, qint64 count,
                       const QString& caption, AppInk ink) {
    return new AppStatCard(icon, label, QString::number(count), caption, ink);
}
