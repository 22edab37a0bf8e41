/*
 * Puts the four schedule values of the draft into two rows of paired fields, opening with closing
 * and tolerance with early warning, followed by a note on shifts that pass midnight. There is no
 * logic here beyond the layout; field() ties each input to its draft value.
 */
#include "ui/config/horario_card.h"

#include "ui/config/settings_controls.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Two fields always side by side, half the width each.
QWidget* pair(QWidget* left, QWidget* right) {
    auto* row = new QWidget;
    auto* line = rowLayout(row, 10);
    // Equal stretch factors give the halves, and top alignment keeps the two inputs level when one
    // grows taller.
    line->addWidget(left, 1, Qt::AlignTop);
    line->addWidget(right, 1, Qt::AlignTop);
    return row;
}

}  // namespace

HorarioCard::HorarioCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("schedule"), QStringLiteral("Horario de la caja"),
                   QStringLiteral("A qué hora se espera que abra y cierre. Dejalo vacío para no "
                                  "llevar horario.")) {
    body()->addWidget(pair(field(draft().opening, QStringLiteral("Abre a las (ej. 08:00)")),
                           field(draft().closing, QStringLiteral("Cierra a las (ej. 18:00)"))));
    body()->addWidget(pair(field(draft().tolerance, QStringLiteral("Tolerancia (min)")),
                           field(draft().warning, QStringLiteral("Avisar antes (min)"))));
    // The text states a rule for the times above: a closing hour earlier than the opening one
    // belongs to the next day, so 18:00 to 02:00 is a shift of eight hours.
    body()->addWidget(settingsInfoBox(
        QStringLiteral("nightlight_round"),
        QStringLiteral("Si la hora de cierre es anterior a la de apertura —por ejemplo 18:00 a "
                       "02:00— el turno se entiende hasta la madrugada del día siguiente.\n\n"
                       "Cuando el cajero abre o cierra fuera de hora, el sistema le ofrece dejar "
                       "dicho por qué y queda en el corte. Nunca le impide abrir ni cerrar.")));
}
