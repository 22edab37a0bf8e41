/*
 * Lays out the backups as a table that has a wide and a phone form. phoneChanged is the one place
 * that fills the rows: it clears the layout and builds header and rows again from the stored list
 * whenever the form differs from the one last built. Header and rows take their widths from the
 * same constants, and the row buttons only emit signals, leaving the work to the owner.
 */
#include "ui/datos/backups_table.h"

#include "ui/datos/datos_page_state.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/add_at_edge.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_text_style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Pixel widths shared by header and rows. In the wide form the fixed cells take 108 + 88 + 136 =
// 332 before gaps; on a phone just the 136 for the actions remain, and the date column gets the
// rest.
constexpr int kTypeWidth = 108;
constexpr int kSizeWidth = 88;
constexpr int kActionsWidth = 136;

// The fixed columns of the table, so the header and every row line up.
QHBoxLayout* columns(QWidget* host) {
    auto* line = rowLayout(host, 8, QMargins(0, 8, 0, 8));
    return line;
}

// Puts the widget in a cell of constant width, so a long or short text in one row cannot shift the
// columns of that row against the others.
QWidget* fixed(QWidget* widget, int width, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* cell = new QWidget;
    cell->setFixedWidth(width);
    addAtEdge(rowLayout(cell, 4), widget, alignment);
    return cell;
}

AppPill* kindPill(const BackupFile& backup) {
    return backup.automatic ? new AppPill(QStringLiteral("Automático"), AppColorRole::accent)
                            : new AppPill(QStringLiteral("Manual"), AppColorRole::teal);
}

}  // namespace

// Keeps the first kListedBackups entries in the order received, so the caller must pass the newest
// first.
BackupsTable::BackupsTable(const QList<BackupFile>& backups, QWidget* parent)
    : AppResponsiveWidget(parent),
      backups_(backups.mid(0, DatosPageState::kListedBackups)),
      rows_(new QVBoxLayout(this)) {
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    // Starts in the wide form. built_ is still empty here and so equals neither true nor false,
    // which lets this first call get past the early return.
    phoneChanged(false);
}

void BackupsTable::phoneChanged(bool phone) {
    if (built_ == phone)
        return;
    built_ = phone;
    clearLayout(rows_);
    rows_->addWidget(header(phone));
    rows_->addWidget(new AppDivider);
    for (const BackupFile& backup : std::as_const(backups_))
        rows_->addWidget(row(backup, phone));
}

QWidget* BackupsTable::header(bool phone) const {
    auto* header = new QWidget;
    QHBoxLayout* line = columns(header);
    line->addWidget(new AppLabel(QStringLiteral("Fecha"), appTh()), 4);
    if (!phone) {
        line->addWidget(fixed(new AppLabel(QStringLiteral("Tipo"), appTh()), kTypeWidth));
        line->addWidget(
            fixed(new AppLabel(QStringLiteral("Tamaño"), appTh()), kSizeWidth, Qt::AlignRight));
    }
    // The actions have no heading; the gap stands in for their cell so the date column ends where
    // it does in the rows.
    line->addSpacing(kActionsWidth);
    return header;
}

QWidget* BackupsTable::row(const BackupFile& backup, bool phone) {
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("backupRow"));
    auto* outer = columnLayout(host, 0);
    auto* content = new QWidget;
    QHBoxLayout* line = columns(content);
    auto* when = new QVBoxLayout;
    when->setSpacing(2);
    when->addWidget(new AppLabel(DatosPageState::timeText(backup.modified), {14, 700}));
    auto* name = new AppLabel(backup.name(), {12, 400, AppColorRole::muted});
    name->setMaxLines(1);
    // The name is held to one line, so the tooltip keeps the full text reachable when it does not
    // fit.
    name->setToolTip(backup.name());
    when->addWidget(name);
    line->addLayout(when, 4);
    if (phone) {
        auto* kindAndSize = new QHBoxLayout;
        kindAndSize->setSpacing(8);
        kindAndSize->addWidget(kindPill(backup));
        kindAndSize->addWidget(new AppLabel(backup.size()));
        kindAndSize->addStretch(1);
        when->addSpacing(4);
        when->addLayout(kindAndSize);
    } else {
        line->addWidget(fixed(kindPill(backup), kTypeWidth));
        line->addWidget(fixed(new AppLabel(backup.size()), kSizeWidth, Qt::AlignRight));
    }
    line->addWidget(actions(backup));
    outer->addWidget(content);
    outer->addWidget(new AppDivider);
    return host;
}

// The buttons capture their own copy of the backup and so do not depend on the loop variable that
// built the row. Restore sends just the path, because the page restores a picked file through the
// same slot.
QWidget* BackupsTable::actions(const BackupFile& backup) {
    auto* actions = new QWidget;
    actions->setFixedWidth(kActionsWidth);
    auto* buttons = rowLayout(actions, 6);
    buttons->addStretch();
    buttons->addWidget(new AppRowAction(QStringLiteral("folder_open"),
                                        QStringLiteral("Abrir su carpeta"), AppColorRole::accent,
                                        [this, backup] { Q_EMIT revealRequested(backup); }));
    buttons->addWidget(new AppRowAction(
        QStringLiteral("settings_backup_restore"), QStringLiteral("Restaurar este respaldo"),
        AppColorRole::warning, [this, backup] { Q_EMIT restoreRequested(backup.file); }));
    buttons->addWidget(new AppRowAction(QStringLiteral("delete_outline"),
                                        QStringLiteral("Eliminar"), AppColorRole::danger,
                                        [this, backup] { Q_EMIT deleteRequested(backup); }));
    return actions;
}
