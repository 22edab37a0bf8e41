#pragma once

#include "ui/shared/lists/app_data_list.h"

#include <QString>
#include <QStringList>

// Each row of the data list named `name` within, its cells' texts and
// subtitles joined by " | ".
template <typename T>
QStringList listTexts(QWidget* within, const QString& name) {
    QStringList rows;
    auto* view = within->findChild<AppDataListView*>(name);
    if (!view)
        return rows;
    auto* list = static_cast<AppDataList<T>*>(view);
    for (int row = 0; row < list->rows().size(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->model()->columnCount(); ++column) {
            const AppCell cell = list->cellAt(row, column);
            cells << cell.text;
            if (!cell.subtitle.isEmpty())
                cells << cell.subtitle;
        }
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}
