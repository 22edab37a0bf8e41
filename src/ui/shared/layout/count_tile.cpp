/*
 * Writes the count as plain digits without group separators and passes no delta, so a caption can
 * show.
 */
#include "ui/shared/layout/count_tile.h"

AppStatCard* countTile(const QString& icon, const QString& label, qint64 count,
                       const QString& caption, AppInk ink) {
    return new AppStatCard(icon, label, QString::number(count), caption, ink);
}
