#include "ui/datos/backups_card.h"

#include "ui/datos/datos_page_state.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/theme/app_text_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kTypeWidth = 108;
constexpr int kSizeWidth = 88;
constexpr int kActionsWidth = 136;
constexpr int kPhoneWidth = 580;

// The fixed columns of the table, so the header and every row line up.
QHBoxLayout* columns(QWidget* host) {
    auto* line = new QHBoxLayout(host);
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(8);
    return line;
}

QWidget* fixed(QWidget* widget, int width, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* cell = new QWidget;
    cell->setFixedWidth(width);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (alignment & Qt::AlignRight)
        layout->addStretch();
    layout->addWidget(widget);
    if (!(alignment & Qt::AlignRight))
        layout->addStretch();
    return cell;
}

}  // namespace

BackupsCard::BackupsCard(const QList<BackupFile>& backups, QWidget* parent)
    : LongActionCard(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(12);
    const int count = static_cast<int>(backups.size());
    layout->addWidget(new AppCardTitle(
        QStringLiteral("folder"), QStringLiteral("Respaldos guardados"), AppColorRole::accent,
        {new AppLabel(DatosPageState::fileCount(count), {13, 600, AppColorRole::muted})}));
    if (count == 0) {
        layout->addWidget(new AppEmptyState(QStringLiteral("folder_off"),
                                            QStringLiteral("No hay respaldos"),
                                            QStringLiteral("Creá el primero ahora mismo; tarda un "
                                                           "segundo.")));
        auto* now =
            new AppPrimaryButton(QStringLiteral("backup"), QStringLiteral("Respaldar ahora"),
                                 [this] { Q_EMIT backupRequested(); });
        layout->addWidget(waitingWhileBusy(now), 0, Qt::AlignHCenter);
        return;
    }
    layout->addWidget(new AppWideTable(table(backups), kPhoneWidth));
}

QWidget* BackupsCard::table(const QList<BackupFile>& backups) {
    auto* box = new QWidget;
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto* header = new QWidget;
    QHBoxLayout* line = columns(header);
    line->addWidget(new AppLabel(QStringLiteral("Fecha"), appTh()), 4);
    line->addWidget(fixed(new AppLabel(QStringLiteral("Tipo"), appTh()), kTypeWidth));
    line->addWidget(
        fixed(new AppLabel(QStringLiteral("Tamaño"), appTh()), kSizeWidth, Qt::AlignRight));
    line->addSpacing(kActionsWidth);
    rows->addWidget(header);
    rows->addWidget(new AppDivider);
    for (qsizetype i = 0; i < std::min<qsizetype>(backups.size(), DatosPageState::kListedBackups);
         ++i)
        rows->addWidget(row(backups.at(i)));
    return box;
}

QWidget* BackupsCard::row(const BackupFile& backup) {
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("backupRow"));
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* content = new QWidget;
    QHBoxLayout* line = columns(content);
    auto* when = new QVBoxLayout;
    when->setSpacing(2);
    when->addWidget(new AppLabel(DatosPageState::timeText(backup.modified), {14, 700}));
    auto* name = new AppLabel(backup.name(), {12, 400, AppColorRole::muted});
    name->setMaxLines(1);
    when->addWidget(name);
    line->addLayout(when, 4);
    line->addWidget(fixed(backup.automatic
                              ? new AppPill(QStringLiteral("Automático"), AppColorRole::accent)
                              : new AppPill(QStringLiteral("Manual"), AppColorRole::teal),
                          kTypeWidth));
    line->addWidget(fixed(new AppLabel(backup.size()), kSizeWidth, Qt::AlignRight));
    auto* actions = new QWidget;
    actions->setFixedWidth(kActionsWidth);
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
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
    line->addWidget(actions);
    outer->addWidget(content);
    outer->addWidget(new AppDivider);
    return host;
}
