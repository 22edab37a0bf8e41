/*
 * Lays out a DatosBanner as a coloured card with an icon, its texts and at most one button. The
 * decision about what to say is already made in the banner it receives; a click only emits a
 * signal, and whoever created the card carries out the action.
 */
#include "ui/datos/datos_status_banner.h"

#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DatosStatusBanner::DatosStatusBanner(const DatosBanner& banner, bool phone, QWidget* parent)
    : LongActionCard(parent, {banner.role, AppInk(banner.role), 16, 0.10, 0.35}) {
    auto* row = rowLayout(this, 14, QMargins(18, 16, 18, 16));
    row->addWidget(new AppIconLabel(banner.icon, banner.role, 28), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = wrappedLabel(banner.title, {16, 700, banner.role});
    texts->addWidget(title);
    // The banner for a remote company has no text, and an empty label would still take up room in
    // the column.
    if (!banner.text.isEmpty()) {
        auto* text = wrappedLabel(banner.text, {13.5, 400, AppColorRole::text});
        texts->addWidget(text);
    }
    row->addLayout(texts, 1);
    QWidget* action = nullptr;
    if (banner.action == DatosBanner::Action::backupNow) {
        action = waitingWhileBusy(new AppPrimaryButton(
            QStringLiteral("backup"), QStringLiteral("Respaldar ahora"),
            [this] { Q_EMIT backupRequested(); }, AppColorRole::danger));
    } else if (banner.action == DatosBanner::Action::pickFolder) {
        action = appOutlinedButton(QStringLiteral("Elegir carpeta externa"),
                                   [this] { Q_EMIT pickFolderRequested(); });
    }
    // With Action::none no button was created, so the layout is already complete.
    if (!action)
        return;
    if (phone) {
        texts->addSpacing(6);
        texts->addWidget(action, 0, Qt::AlignLeft);
    } else {
        // The texts have stretch 1 and this has 0, so the button keeps its own width at the right
        // edge.
        row->addWidget(action, 0, Qt::AlignVCenter);
    }
}
