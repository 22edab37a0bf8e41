/*
 * Puts a muted icon beside a text widget that takes the remaining width; the string overload first
 * makes a wrapping label.
 */
#include "ui/shared/text/app_icon_note.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QWidget>

QWidget* appIconNote(const QString& icon, QWidget* text, int spacing) {
    auto* line = new QWidget;
    auto* row = rowLayout(line, spacing);
    // Aligned to the top, so the icon stays beside the first line.
    row->addWidget(new AppIconLabel(icon, AppColorRole::muted, 16), 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return line;
}

QWidget* appIconNote(const QString& icon, const QString& text) {
    return appIconNote(icon, wrappedLabel(text, {12, 400, AppColorRole::muted}));
}
