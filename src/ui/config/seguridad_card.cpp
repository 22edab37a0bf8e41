/*
 * Offers two settings that are stored in different ways. The lock time goes into the draft and is
 * announced, so it follows the page's save; the keypad switch writes PosSettings directly and acts
 * at once. fill shows both again after a load.
 */
#include "ui/config/seguridad_card.h"

#include "data/settings/pos_settings.h"
#include "ui/config/settings_controls.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_divider.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Used when the chosen entry carries no minutes; "0" is a real value, the one behind "Nunca".
const QString kDefaultMinutes = QStringLiteral("30");

}  // namespace

SeguridadCard::SeguridadCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("lock_outline"), QStringLiteral("Seguridad y sesión"),
                   QStringLiteral("Protege tu información y controla el acceso.")),
      lock_(new QComboBox),
      shuffled_(new SettingsSwitchTile(
          QStringLiteral("dialpad"), QStringLiteral("Teclado desordenado al ingresar"),
          QStringLiteral(
              "Los números del PIN cambian de lugar cada vez. Adivinar un PIN es imposible con el "
              "freno de intentos, pero verlo escribir no cuesta nada: con esto, seguir los dedos "
              "desde el otro lado del mostrador no dice qué números se tocaron. Cuesta unos "
              "segundos más por ingreso."),
          PosSettings::shuffledPinPad, [](bool on) { PosSettings::shuffledPinPad = on; })) {
    connect(lock_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString minutes = lock_->itemData(index).toString();
        draft().lockMinutes = minutes.isEmpty() ? kDefaultMinutes : minutes;
        announceEdit();
    });
    body()->addWidget(appComboInput(lock_, QStringLiteral("Bloqueo automático de sesión")));
    body()->addWidget(settingsHint(
        QStringLiteral("Se cerrará la sesión después de este tiempo de inactividad.")));
    body()->addWidget(new AppDivider);
    body()->addWidget(shuffled_);
    fill();
}

void SeguridadCard::fill() {
    // Rebuilding the list moves the current index, which would run the handler. clear() would give
    // index -1, whose empty data writes "30", and the first addItem would then write "0", so the
    // stored value would be lost before findData reads it.
    const QSignalBlocker quiet(lock_);
    lock_->clear();
    lock_->addItem(QStringLiteral("Nunca"), QStringLiteral("0"));
    for (const char* minutes : {"15", "30", "60"})
        lock_->addItem(QString::fromLatin1(minutes) + QStringLiteral(" minutos"),
                       QString::fromLatin1(minutes));
    // A value the page never writes stays as it was, shown as its own entry.
    int index = lock_->findData(draft().lockMinutes);
    // Example: a stored "45" is not among the four entries, so "45 minutos" is added at index 4
    // and selected.
    if (index < 0) {
        lock_->addItem(draft().lockMinutes + QStringLiteral(" minutos"), draft().lockMinutes);
        index = lock_->count() - 1;
    }
    lock_->setCurrentIndex(index);
    shuffled_->setChecked(PosSettings::shuffledPinPad);
}
