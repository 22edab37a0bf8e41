/*
 * Wraps a muted label in an icon note, then replaces the row's margins to leave 4 px above it.
 */
#include "ui/shared/text/app_tap_hint.h"

#include "ui/shared/text/app_icon_note.h"
#include "ui/shared/text/app_label.h"

#include <QLayout>
#include <QWidget>

QWidget* appTapHint(const QString& text) {
    auto* label = wrappedLabel(text, {12.5, 400, AppColorRole::muted});
    QWidget* line = appIconNote(QStringLiteral("touch_app"), label, 6);
    line->layout()->setContentsMargins(0, 4, 0, 0);
    return line;
}
