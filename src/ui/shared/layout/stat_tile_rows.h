#pragma once

#include <QList>
#include <QString>

class AppStatCard;
class QWidget;

// Stat tiles `perRow` to a row, each column an equal share, `gap` apart. The
// area is named `name`, each tile `tilePrefix` followed by its place.
QWidget* statTileRows(const QList<AppStatCard*>& tiles, int perRow, int gap, const QString& name,
                      const QString& tilePrefix);
