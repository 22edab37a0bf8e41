#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QList>
#include <QWidget>

// The heading of a card: tinted icon tile, title, then trailing controls.
class AppCardTitle : public QWidget {
    Q_OBJECT
public:
    AppCardTitle(const QString& icon, const QString& title, AppInk ink = AppColorRole::accent,
                 QList<QWidget*> trailing = {}, QWidget* parent = nullptr);
};
