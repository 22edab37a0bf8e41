/*
 * Lets the user say what kind of business this is and turns the answer into a set of modules. The
 * constructor makes one chip per entry of BusinessKind::all(); a click goes to choose, which asks
 * first, stores the kind and then calls fill to move the tick. The choice does not pass through
 * the settings draft, so it does not wait for the page's save.
 */
#include "ui/config/rubro_card.h"

#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "ui/config/rubro_chip.h"
#include "ui/config/settings_controls.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/flow_layout.h"

#include <QVBoxLayout>

namespace {

// A kind with no modules reads "ninguno extra", so the sentence still has an ending.
QString confirmationFor(const BusinessKind& kind) {
    return QStringLiteral("Se van a prender los módulos que usa un negocio así: ") +
           (kind.modules.isEmpty() ? QStringLiteral("ninguno extra")
                                   : kind.modules.join(QStringLiteral(", "))) +
           QStringLiteral(
               ". Lo que tengas prendido ahora se reemplaza. Los datos no se borran: si "
               "apagás un módulo y lo volvés a prender, todo sigue ahí.");
}

}  // namespace

RubroCard::RubroCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("storefront"), QStringLiteral("A qué se dedica el negocio"),
                   QStringLiteral("Define qué módulos vienen prendidos y cómo se llaman las cosas "
                                  "en el taller. Podés cambiarlo cuando querás.")) {
    auto* chipsArea = new QWidget;
    auto* flow = new FlowLayout(chipsArea, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const BusinessKind& kind : BusinessKind::all()) {
        auto* chip = new RubroChip(kind.title, kind.description);
        // The handler keeps a reference to the list's own entry, so that list must outlive the
        // card.
        connect(chip, &QAbstractButton::clicked, this, [this, &kind] { choose(kind); });
        flow->addWidget(chip);
        chips_.append(chip);
    }
    body()->addWidget(chipsArea);
    body()->addWidget(settingsInfoBox(
        QStringLiteral("lightbulb_outline"),
        QStringLiteral("El rubro sólo propone. Abajo podés prender o apagar cualquier módulo, "
                       "corresponda o no a lo que elegiste.")));
    fill();
}

void RubroCard::choose(const BusinessKind& kind) {
    const std::optional<bool> confirmed = confirmActionDialog(
        this, confirmationFor(kind), QStringLiteral("Prender esos módulos"), false,
        QStringLiteral("¿Usar los módulos de \"") + kind.title + QStringLiteral("\"?"));
    if (!confirmed)
        return;
    // When guarded returns false nothing below runs: the chips keep the old selection and
    // modulesChanged is not sent.
    if (!guarded(this, [&] { OptionalModules::chooseKind(kind); }))
        return;
    fill();
    Q_EMIT modulesChanged();
    AppToast::success(
        this, QStringLiteral("Módulos actualizados. El menú se acomoda al volver a entrar."));
}

// Chips and kinds are matched by position, so chips_ must keep the order of BusinessKind::all().
// Comparing keys against the current kind also clears the chip that was selected before.
void RubroCard::fill() {
    const QString current = BusinessKind::current().key;
    for (qsizetype i = 0; i < chips_.size(); ++i)
        chips_.at(i)->setSelected(BusinessKind::all().at(i).key == current);
}
