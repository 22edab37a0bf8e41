/*
 * Shows the saved backups, or an invitation to make the first one when the list is empty. The list
 * is fixed at construction, so a change in the backups needs a new card. Row actions come from
 * BackupsTable and are passed on unchanged for the owner to carry out.
 */
#include "ui/datos/backups_card.h"

#include "ui/datos/backups_table.h"
#include "ui/datos/datos_page_state.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

BackupsCard::BackupsCard(const QList<BackupFile>& backups, QWidget* parent)
    : LongActionCard(parent) {
    auto* layout = columnLayout(this, 12, QMargins(20, 18, 20, 18));
    const int count = static_cast<int>(backups.size());
    // The title counts the whole list, while BackupsTable shows at most kListedBackups rows, so
    // the two numbers can differ.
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
    auto* table = new BackupsTable(backups);
    // Signal to signal: the card adds no logic, and the owner need not know the table exists.
    connect(table, &BackupsTable::revealRequested, this, &BackupsCard::revealRequested);
    connect(table, &BackupsTable::restoreRequested, this, &BackupsCard::restoreRequested);
    connect(table, &BackupsTable::deleteRequested, this, &BackupsCard::deleteRequested);
    layout->addWidget(table);
}
