#pragma once

#include "ui/shared/lists/app_cell.h"

#include <QList>

#include <functional>

class QWidget;

// The two actions at the end of a list row: the accent "edit" one and the
// danger "delete" one, each run guarded over `page` (see `guarded`).
QList<AppListAction> editDeleteActions(QWidget* page, const QString& editText,
                                       std::function<void()> edit, const QString& deleteText,
                                       std::function<void()> remove);
