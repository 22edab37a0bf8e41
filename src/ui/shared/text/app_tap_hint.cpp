#include "ui/shared/text/app_tap_hint.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QWidget>

QWidget* appTapHint(const QString& text) {
    auto* line = new QWidget;
    auto* row = rowLayout(line, 6, QMargins(0, 4, 0, 0));
    row->addWidget(new AppIconLabel(QStringLiteral("touch_app"), AppColorRole::muted, 16), 0,
                   Qt::AlignTop);
    auto* label = new AppLabel(text, {12.5, 400, AppColorRole::muted});
    label->setWordWrap(true);
    row->addWidget(label, 1);
    return line;
}
