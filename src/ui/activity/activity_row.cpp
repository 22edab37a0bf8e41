/*
 * Lays out one log entry as a kind icon, a text column and a time. The column has the description
 * above a line with the user's name and, if there is one, the reference. The phone flag is read
 * once, in the constructor, and decides where the time goes.
 */
#include "ui/activity/activity_row.h"

#include "ui/activity/activity_kind_look.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>

namespace {

const QString kSeparator = QStringLiteral("  ·  ");

QString timeOf(const Activity& entry) {
    return entry.date.toString(QStringLiteral("HH:mm"));
}

}  // namespace

// An entry without a user name is shown as "Sistema".
QString ActivityRow::whoOf(const Activity& entry) {
    return entry.userName.isEmpty() ? QStringLiteral("Sistema") : entry.userName;
}

ActivityRow::ActivityRow(const Activity& entry, bool phone, QWidget* parent) : QWidget(parent) {
    auto* row = rowLayout(this, 12, QMargins(0, 6, 0, 6));
    const ActivityKindLook look = ActivityKindLook::of(entry.kind);
    row->addWidget(new AppIconTile(look.icon, look.ink, {36, 19, 9, 0.14}), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* description = everyLineLabel(entry.description, {14, 500, AppColorRole::text});
    texts->addWidget(description);
    auto* second = new QHBoxLayout;
    second->setSpacing(0);
    second->addWidget(new AppLabel(whoOf(entry), {12.5, 700, AppColorRole::muted}));
    if (!entry.reference.isEmpty()) {
        second->addWidget(new AppLabel(kSeparator, {12.5, 400, AppColorRole::muted}));
        auto* reference = new AppLabel(entry.reference, {12.5, 400, AppColorRole::muted});
        reference->setFont(appMonospace(12));
        reference->setMaxLines(1);
        reference->setMinimumWidth(24);
        // Ignored drops the text's own width as a wish, so a long reference gives way instead of
        // widening the row; the minimum of 24 keeps a piece of it in view.
        reference->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        second->addWidget(reference, 1);
    }
    if (phone)
        second->addWidget(
            new AppLabel(kSeparator + timeOf(entry), {12.5, 400, AppColorRole::muted}));
    second->addStretch();
    texts->addLayout(second);
    row->addLayout(texts, 1);
    // Off the phone the time is its own column at the row's end, outside the stretching texts.
    if (!phone)
        row->addWidget(new AppLabel(timeOf(entry), {12.5, 500, AppColorRole::muted}), 0,
                       Qt::AlignTop);
}
