#include "ui/shared/layout/app_card_title.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>

AppCardTitle::AppCardTitle(const QString& icon, const QString& title, AppInk ink,
                           QList<QWidget*> trailing, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new AppIconTile(icon, ink, {36, 20, 11, 0.14}, this));
    auto* label = new AppLabel(title, {16, 800}, this);
    label->setMaxLines(1);
    row->addWidget(label, 1);
    for (QWidget* widget : trailing)
        row->addWidget(widget);
}
